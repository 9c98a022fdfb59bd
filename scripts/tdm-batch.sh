#!/usr/bin/env bash
# Plays whole team matches with the autopilot, each on a fresh data folder, and prints a table:
# seed, battleground, winner, score, how the match ended, its length in game time, wall time
# and the bots stuck for over 30 s; then totals. Odd seeds play battleground A, even seeds B.
#   scripts/tdm-batch.sh [build-dir] [first-seed] [last-seed] [jobs]
#   scripts/tdm-batch.sh build/dev 1 20 4
set -euo pipefail
export BATCH_BIN="${1:-build/dev}/apps/drovane"
first=${2:-1}
last=${3:-20}
jobs=${4:-4}
[[ -x $BATCH_BIN ]] || { echo "no drovane binary at $BATCH_BIN" >&2; exit 2; }
BATCH_OUT=$(mktemp -d)
export BATCH_OUT
trap 'rm -rf "$BATCH_OUT"' EXIT

run() {
  local seed=$1 ground data
  ground=$([[ $((seed % 2)) == 1 ]] && echo A || echo B)
  data=$(mktemp -d)
  "$BATCH_BIN" --data "$data" autoplay --mode tdm --battleground "$ground" --seed "$seed" --json \
    2>/dev/null | tail -n 1 >"$BATCH_OUT/$seed.json" || true
  rm -rf "$data"
}
export -f run
seq "$first" "$last" | xargs -P "$jobs" -n 1 bash -c 'run "$0"'

python3 - "$BATCH_OUT" "$first" "$last" <<'PY'
import json, sys
out, first, last = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rows = []
print(f"{'seed':>4} {'bg':>2} {'winner':>7} {'score':>7} {'ended by':>10} {'game s':>7} {'wall s':>7} {'stuck':>5}")
for seed in range(first, last + 1):
    try:
        r = json.load(open(f"{out}/{seed}.json"))
    except Exception:
        print(f"{seed:>4}  no result"); continue
    rows.append(r)
    winner = {"victory": "A", "defeat": "B", "draw": "draw"}.get(r["result"], r["result"])
    print(f"{seed:>4} {r['battleground']:>2} {winner:>7} {r['team_a_kills']:>3}-{r['team_b_kills']:<3} "
          f"{r['ended_by']:>10} {r['match_seconds']:>7.1f} {r['wall_seconds']:>7.1f} {r['stuck_bots']:>5}")
if rows:
    ended = sum(r["ended_by"] in ("kill limit", "clock") for r in rows)
    a = sum(r["team_a_kills"] for r in rows); b = sum(r["team_b_kills"] for r in rows)
    wins = {k: sum(r["result"] == k for r in rows) for k in ("victory", "defeat", "draw")}
    player = [r["team_a"][1]["kills"] for r in rows if len(r["team_a"]) > 1]
    print(f"matches {len(rows)}, ended by the limit or the clock {ended}, "
          f"by the limit {sum(r['ended_by'] == 'kill limit' for r in rows)}; "
          f"A won {wins['victory']}, B won {wins['defeat']}, draws {wins['draw']}; "
          f"kills A {a} B {b}; stuck bots {sum(r['stuck_bots'] for r in rows)}; "
          f"player kills per match {min(player)}-{max(player)}; "
          f"back in the menu {sum(r['back_in_menu'] for r in rows)}")
PY
