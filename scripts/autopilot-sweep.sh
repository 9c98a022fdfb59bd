#!/usr/bin/env bash
# Plays a grid of missions × seeds with the autopilot and prints one line per run, then a
# summary per mission: wins, losses, stalls (the time limit reached with soldiers standing) and
# the mean game seconds played, kills per won mission and the lowest health the player fell to.
#   scripts/autopilot-sweep.sh [build-dir] [seeds] [missions] [jobs]
#   scripts/autopilot-sweep.sh build/pilot "1 2 3 4 5 6" "0 1 2 5 10 20 35 49" 8
set -euo pipefail
export SWEEP_BIN="${1:-build/pilot}/apps/drovane"
seeds=${2:-"1 2 3 4 5 6"}
missions=${3:-"0 1 2 5 10 20 35 49"}
jobs=${4:-8}
[[ -x $SWEEP_BIN ]] || { echo "no drovane binary at $SWEEP_BIN" >&2; exit 2; }
SWEEP_OUT=$(mktemp -d)
export SWEEP_OUT
trap 'rm -rf "$SWEEP_OUT"' EXIT

run() {
  local mission=$1 seed=$2 data json
  data=$(mktemp -d)
  json=$("$SWEEP_BIN" autoplay --mode episode --episode 0 --mission "$mission" --seed "$seed" \
    --json --data "$data" 2>/dev/null | tail -n 1 || true)
  rm -rf "$data"
  printf '%s %s %s\n' "$mission" "$seed" "${json:-{\}}" >"$SWEEP_OUT/$mission-$seed"
}
export -f run

for m in $missions; do for s in $seeds; do echo "$m $s"; done; done |
  xargs -P "$jobs" -n 2 bash -c 'run "$0" "$1"'

cat "$SWEEP_OUT"/* | sort -n -k1,1 -k2,2 | awk '
  {
    m = $1; s = $2; line = $0; sub(/^[^ ]+ [^ ]+ /, "", line)
    r = line; sub(/.*"result": "/, "", r); sub(/".*/, "", r)
    t = line; sub(/.*"seconds": /, "", t); sub(/,.*/, "", t)
    k = line; sub(/.*"kills": /, "", k); sub(/,.*/, "", k)
    h = "-"; if (line ~ /"lowest_health"/) { h = line; sub(/.*"lowest_health": /, "", h); sub(/[,}].*/, "", h) }
    printf "mission %-3s seed %-2s %-10s kills %-3s %7.1f s  lowest health %s\n", m, s, r, k, t, h
    n[m]++; secs[m] += t; total++
    if (h != "-") { hs[m] += h; hn[m]++; if (!(m in hmin) || h + 0 < hmin[m]) hmin[m] = h + 0 }
    if (r == "won") { wk[m] += k }
    if (r == "won") { won[m]++; allwon++ } else if (r == "lost") lost[m]++; else stall[m]++
    if (!(m in seen)) { seen[m] = 1; order[++no] = m }
  }
  END {
    print ""
    printf "%-8s %5s %5s %6s %8s %10s %11s %10s\n", "mission", "won", "lost", "stall", "mean s",
      "kills/won", "mean lowest", "min lowest"
    for (i = 1; i <= no; i++) {
      m = order[i]
      printf "%-8s %2d/%-2d %5d %6d %8.1f %10s %11s %10s\n", m, won[m], n[m], lost[m], stall[m],
        secs[m] / n[m], won[m] ? sprintf("%.1f", wk[m] / won[m]) : "-",
        hn[m] ? sprintf("%.0f", hs[m] / hn[m]) : "-", hn[m] ? sprintf("%.0f", hmin[m]) : "-"
    }
    printf "all      %d/%d won\n", allwon, total
  }'
