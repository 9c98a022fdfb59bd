#!/usr/bin/env bash
# Two copies of the game started at once on one data folder, N times (20): the second must be
# refused with its message while the first plays, and the first's progress must all be saved.
#   scripts/two-copies.sh [N] [DROVANE]
# Prints a row a pair and a total; exits non-zero unless every pair was refused and kept.
set -uo pipefail
pairs=${1:-20}
drovane=${2:-build/dev/apps/drovane}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
refused_total=0
kept_total=0
printf '%-5s %-6s %-6s %-8s %-12s %-12s %s\n' pair exit1 exit2 refused coins_before coins_after kept
for ((p = 1; p <= pairs; p++)); do
  data="$work/data-$p"
  # A profile with progress in it: the first mission won once.
  "$drovane" --data "$data" autoplay --mission 0 --seed "$p" --json >/dev/null 2>&1
  before=$("$drovane" --data "$data" prefs --json | python3 -c 'import json,sys; print(json.load(sys.stdin).get("haveCoins", 0))')
  "$drovane" --data "$data" autoplay --mission 0 --seed "$p" --json >"$work/a.out" 2>"$work/a.err" &
  a=$!
  "$drovane" --data "$data" autoplay --mission 0 --seed "$p" --json >"$work/b.out" 2>"$work/b.err" &
  b=$!
  wait $a
  ra=$?
  wait $b
  rb=$?
  after=$("$drovane" --data "$data" prefs --json | python3 -c 'import json,sys; print(json.load(sys.stdin).get("haveCoins", 0))')
  # Exactly one copy played; the other was refused, saying why.
  refused=no
  played=""
  if [[ $ra == 0 && $rb == 1 ]] && grep -q "another copy of the game is running" "$work/b.err"; then
    refused=yes
    played="$work/a.out"
  elif [[ $rb == 0 && $ra == 1 ]] && grep -q "another copy of the game is running" "$work/a.err"; then
    refused=yes
    played="$work/b.out"
  fi
  kept=no
  if [[ -n $played ]]; then
    earned=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["coins_earned"])' "$played")
    [[ $after == $((before + earned)) ]] && kept=yes
  fi
  [[ $refused == yes ]] && refused_total=$((refused_total + 1))
  [[ $kept == yes ]] && kept_total=$((kept_total + 1))
  printf '%-5s %-6s %-6s %-8s %-12s %-12s %s\n' "$p" "$ra" "$rb" "$refused" "$before" "$after" "$kept"
done
echo "second copy refused with its message: $refused_total of $pairs; progress kept: $kept_total of $pairs"
[[ $refused_total == "$pairs" && $kept_total == "$pairs" ]]
