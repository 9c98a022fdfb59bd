#!/usr/bin/env bash
# The ad package under every fault of the stand-in ads SDK: missions 0 and 20, seeds 1-4, each
# played by the autopilot, who asks for the results' reward video. A run passes when it finishes
# its mission, pays no reward that no completed video earned, and the fault left its trace (error
# events, failed loads or refused shows). Prints one row per fault; exits non-zero on a failure.
#   scripts/ad-fault-table.sh [path/to/drovane] [jobs]
set -uo pipefail
cd "$(dirname "$0")/.."
DROVANE=${1:-build/dev/apps/drovane}
JOBS=${2:-4}
WORK=$(mktemp -d "${TMPDIR:-/tmp}/drovane-ad-faults.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
FAULTS="none nofill slowfill loaderror showfail earlyclose throw nonet"

run_one() {
  local fault=$1 mission=$2 seed=$3 out="$WORK/run-$1-$2-$3.json"
  "$DROVANE" --data "$WORK/data-$fault-$mission-$seed" --ads "$fault" autoplay \
    --mission "$mission" --seed "$seed" --json --videos --max-seconds 300 >"$out" 2>/dev/null
  # 3 is a mission still going when the time ran out: its summary says "unfinished".
  local rc=$?
  [ $rc = 0 ] || [ $rc = 3 ] || echo '{"result": "crashed"}' >"$out"
}
export -f run_one
export DROVANE WORK
for fault in $FAULTS; do for mission in 0 20; do for seed in 1 2 3 4; do
  echo "$fault $mission $seed"
done; done; done | xargs -P "$JOBS" -L 1 bash -c 'run_one "$0" "$1" "$2"'

field() { sed -n "s/.*\"$2\": \"\{0,1\}\([a-z0-9.]*\).*/\1/p" "$1" 2>/dev/null; }
printf "%-11s %-5s %-9s %-7s %-12s %-8s %-8s %-9s %-9s %-9s %s\n" fault runs finished videos \
  closed-early rewards errors load-fail show-fail time-outs verdict
status=0
for fault in $FAULTS; do
  runs=0 finished=0 videos=0 early=0 rewards=0 errors=0 loadf=0 showf=0 tmo=0 bad=0
  for mission in 0 20; do for seed in 1 2 3 4; do
    f="$WORK/run-$fault-$mission-$seed.json"
    runs=$((runs + 1))
    result=$(field "$f" result)
    v=$(field "$f" videos_completed); r=$(field "$f" rewards_given)
    [ "$result" = won ] || [ "$result" = lost ] && finished=$((finished + 1))
    [ "$result" = won ] || [ "$result" = lost ] || bad=1
    [ "${r:-0}" -le "${v:-0}" ] || bad=1
    videos=$((videos + ${v:-0})); rewards=$((rewards + ${r:-0}))
    early=$((early + $(field "$f" videos_closed_early || echo 0)))
    errors=$((errors + $(field "$f" ad_errors || echo 0)))
    loadf=$((loadf + $(field "$f" ad_load_failures || echo 0)))
    showf=$((showf + $(field "$f" ad_show_failures || echo 0)))
    tmo=$((tmo + $(field "$f" ad_timeouts || echo 0)))
  done; done
  # Each fault must show itself; without one, the videos must pay.
  case $fault in
    none) [ "$rewards" -gt 0 ] || bad=1 ;;
    earlyclose) [ "$rewards" -eq 0 ] && [ "$early" -gt 0 ] || bad=1 ;;
    throw) [ "$errors" -gt 0 ] || bad=1 ;;
    slowfill) [ "$tmo" -gt 0 ] || bad=1 ;;
    showfail) [ "$showf" -gt 0 ] && [ "$rewards" -eq 0 ] || bad=1 ;;
    *) [ "$loadf" -gt 0 ] && [ "$rewards" -eq 0 ] || bad=1 ;;
  esac
  verdict=ok; [ $bad -eq 0 ] || { verdict=FAIL; status=1; }
  printf "%-11s %-5s %-9s %-7s %-12s %-8s %-8s %-9s %-9s %-9s %s\n" "$fault" $runs $finished \
    $videos $early $rewards $errors $loadf $showf $tmo $verdict
done
exit $status
