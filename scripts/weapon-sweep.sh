#!/usr/bin/env bash
# Plays missions × seeds with the autopilot once per firearm kind, each run with that kind's
# weapon lent for the mission (`autoplay --weapon`), and prints a line per run, then per kind the
# wins, losses and stalls (the time limit reached with soldiers standing) and the runs it ended
# out of rounds.
#   scripts/weapon-sweep.sh [build-dir] [seeds] [missions] [jobs]
#   scripts/weapon-sweep.sh build/dev "1 2 3 4" "0 20" 4
set -euo pipefail
export SWEEP_BIN="${1:-build/release}/apps/drovane"
seeds=${2:-"1 2 3 4"}
missions=${3:-"0 20"}
jobs=${4:-4}
[[ -x $SWEEP_BIN ]] || { echo "no drovane binary at $SWEEP_BIN" >&2; exit 2; }
SWEEP_OUT=$(mktemp -d)
export SWEEP_OUT
trap 'rm -rf "$SWEEP_OUT"' EXIT

# One catalogue weapon of each kind: the plain rifle, then the variants.
kinds="rifle:0 shotgun:2 sniper:18 revolver:13 pistols:14 thumper:16 machinegun:20 minigun:21 rocket:22"

run() {
  local kind=${1%%:*} weapon=${1##*:} mission=$2 seed=$3 data json
  data=$(mktemp -d)
  json=$("$SWEEP_BIN" autoplay --mission "$mission" --seed "$seed" --weapon "$weapon" \
    --json --data "$data" 2>/dev/null | tail -n 1 || true)
  rm -rf "$data"
  printf '%s %s %s %s\n' "$kind" "$mission" "$seed" "${json:-{\}}" >"$SWEEP_OUT/$kind-$mission-$seed"
}
export -f run

for k in $kinds; do for m in $missions; do for s in $seeds; do echo "$k $m $s"; done; done; done |
  xargs -P "$jobs" -n 3 bash -c 'run "$0" "$1" "$2"'

for k in $kinds; do cat "$SWEEP_OUT/${k%%:*}"-*; done | awk '
  {
    kind = $1; m = $2; s = $3; line = $0; sub(/^[^ ]+ [^ ]+ [^ ]+ /, "", line)
    r = line; if (!sub(/.*"result": "/, "", r)) r = "crashed"; sub(/".*/, "", r)
    t = line; sub(/.*"seconds": /, "", t); sub(/,.*/, "", t)
    k = line; sub(/.*"kills": /, "", k); sub(/,.*/, "", k)
    e = line; if (!sub(/.*"enemies": /, "", e)) e = "?"; sub(/[,}].*/, "", e)
    dry = (line ~ /"out_of_rounds": true/)
    printf "%-10s mission %-3s seed %-2s %-10s kills %-3s of %-3s %7.1f s%s\n", kind, m, s, r, k, e, t,
      dry ? "  out of rounds" : ""
    n[kind]++; if (dry) dried[kind]++
    if (r == "won") won[kind]++; else if (r == "lost") lost[kind]++; else stall[kind]++
    if (!(kind in seen)) { seen[kind] = 1; order[++no] = kind }
  }
  END {
    print ""
    printf "%-10s %6s %5s %6s %4s\n", "kind", "won", "lost", "stall", "dry"
    for (i = 1; i <= no; i++) {
      k = order[i]
      printf "%-10s %3d/%-2d %5d %6d %4d\n", k, won[k], n[k], lost[k], stall[k], dried[k]
    }
  }'
