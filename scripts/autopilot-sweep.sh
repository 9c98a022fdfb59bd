#!/usr/bin/env bash
# Plays a grid of missions × seeds with the autopilot and prints one line per run, then a
# summary per mission: wins, losses, stalls (the time limit reached with soldiers standing), the
# mean game seconds played, the kills of the won runs against their missions' enemy counts, the
# lowest health the HUD showed in any run, and the runs the autopilot left out of rounds (counted
# among losses).
#   scripts/autopilot-sweep.sh [build-dir] [seeds] [missions] [jobs]
#   scripts/autopilot-sweep.sh build/release "1 2 3 4 5 6" "0 1 2 5 10 20 35 49" 8
# SWEEP_MODE=story plays story levels instead (the objective kinds: 0 bomb defuse, 1 capture
# flag, 2 rescue, 3 bomb plant, 4 clear the area, 9 the boss).
set -euo pipefail
export SWEEP_BIN="${1:-build/release}/apps/drovane"
export SWEEP_MODE="${SWEEP_MODE:-episode}"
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
  json=$("$SWEEP_BIN" autoplay --mode "$SWEEP_MODE" --episode 0 --mission "$mission" --seed "$seed" \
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
    e = line; if (!sub(/.*"enemies": /, "", e)) e = "?"; sub(/[,}].*/, "", e)
    h = line; if (!sub(/.*"lowest_health": /, "", h)) h = "?"; sub(/[,}].*/, "", h)
    dry = (line ~ /"out_of_rounds": true/)
    printf "mission %-3s seed %-2s %-10s kills %-3s of %-3s lowest health %-4s %7.1f s%s\n", m, s, r, k, e, h, t, dry ? "  out of rounds" : ""
    n[m]++; secs[m] += t; total++; if (dry) { dried[m]++; alldry++ }
    if (h != "?") { lows[m] += h; nlow[m]++; if (!(m in low) || h + 0 < low[m]) low[m] = h + 0 }
    if (r == "won") { won[m]++; allwon++; wk[m] += k; we[m] += e } else if (r == "lost") lost[m]++; else stall[m]++
    if (!(m in seen)) { seen[m] = 1; order[++no] = m }
  }
  END {
    print ""
    printf "%-8s %5s %5s %6s %8s %15s %12s %4s\n", "mission", "won", "lost", "stall", "mean s",
      "kills/won of", "lowest/mean", "dry"
    for (i = 1; i <= no; i++) {
      m = order[i]
      kw = won[m] ? sprintf("%.1f of %.1f", wk[m] / won[m], we[m] / won[m]) : "-"
      lw = (m in low) ? sprintf("%d/%.0f", low[m], lows[m] / nlow[m]) : "?"
      printf "%-8s %2d/%-2d %5d %6d %8.1f %15s %12s %4d\n", m, won[m], n[m], lost[m], stall[m],
        secs[m] / n[m], kw, lw, dried[m]
    }
    printf "all      %d/%d won, %d out of rounds\n", allwon, total, alldry
  }'
