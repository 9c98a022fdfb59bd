#!/usr/bin/env bash
# The command line's conventions: usage errors exit 2 with a one-line reason, ranges are
# checked, and autoplay's exit code and summary say how the mission ended.
#   command_line.sh DROVANE WORKDIR
set -uo pipefail
drovane=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# CODE|PATTERN|ARGS: the exit code, a pattern the output must hold, the arguments.
while IFS='|' read -r code pattern args; do
  [[ -z $code || $code == \#* ]] && continue
  # shellcheck disable=SC2086
  out=$("$drovane" --data "$work/d" $args 2>&1)
  got=$?
  lines=$(printf '%s\n' "$out" | wc -l)
  if [[ $got != "$code" ]] || ! grep -qE -- "$pattern" <<<"$out"; then
    fail "drovane $args -> exit $got (wanted $code, output matching '$pattern'): $(head -3 <<<"$out")"
  elif [[ $code == 2 && $lines != 1 ]]; then
    fail "drovane $args: a usage error in $lines lines: $out"
  fi
done <<'TABLE'
2|not expected: --bogus|--bogus
2|not expected: nosuch|nosuch
2|--mission: Value 50 not in range 0 to 49|autoplay --mission 50
2|--mission: Value -1 not in range 0 to 49|autoplay --mission -1
2|--mission: Value 2147483648 not in range|autoplay --mission 2147483648
2|--mission: Value abc not in range|autoplay --mission abc
2|--episode: Value 5 not in range 0 to 4|autoplay --episode 5
2|--scene: Value 2 not in range|autoplay --scene 2
2|--bots: Value 1 not in range|arena --bots 1
2|--days: Value 0 not in range|economy --days 0
2|--mission: .*missing|autoplay --mission
2|not in the game yet|autoplay --mode duel
2|no battleground 'D'|autoplay --mode tdm --battleground D
2|a story level is 0 to|autoplay --mode story
2|--date takes|--date tomorrow scenes
2|needs the script|script
2|cannot read the script|script /nonexistent.drv
2|--screenshot needs the window|play --headless --screenshot x.png
0|^drovane [0-9]+\.[0-9]+\.[0-9]+$|--version
0|Usage:|--help
0|Env_1  \(playable: autoplay --scene 0\)|scenes
0|Battleground_B  \(playable: autoplay --mode tdm --battleground B\)|scenes
0|Splash  \(boot|scenes
TABLE

# --fresh on play and autoplay as on script: only with a named folder, and the run is a first
# launch.
out=$(env HOME="$work/home" XDG_DATA_HOME= "$drovane" autoplay --fresh --max-seconds 1 2>&1)
[[ $? == 2 && $out == *"needs --data"* ]] || fail "autoplay --fresh without --data: $out"
out=$(env HOME="$work/home" XDG_DATA_HOME= "$drovane" play --headless --fresh 2>&1)
[[ $? == 2 && $out == *"needs --data"* ]] || fail "play --fresh without --data: $out"
[[ ! -e $work/home ]] || fail "a refused --fresh touched the default data folder"

# autoplay: 0 when the mission ran to its end, won or lost; 3 when --max-seconds ran out first.
# CODE|RESULT|ARGS
while IFS='|' read -r code result args; do
  # shellcheck disable=SC2086
  json=$("$drovane" --data "$work/auto" autoplay --fresh --json $args 2>/dev/null)
  got=$?
  [[ $got == "$code" ]] || fail "autoplay $args exited $got, wanted $code"
  [[ $json == *"\"result\": \"$result\""* ]] || fail "autoplay $args: not $result: $json"
  for key in mode episode mission seed result kills headshots head_hits enemies coins_earned coins; do
    [[ $json == *"\"$key\": "* ]] || fail "autoplay $args: no \"$key\" in $json"
  done
  heads=$(grep -oE '"headshots": [0-9]+' <<<"$json" | grep -oE '[0-9]+$')
  hits=$(grep -oE '"head_hits": [0-9]+' <<<"$json" | grep -oE '[0-9]+$')
  [[ -n $heads && -n $hits && $heads -le $hits ]] || fail "autoplay $args: $heads headshots from $hits head hits"
  # A first launch: everything the store holds came from this mission.
  earned=$(grep -oE '"coins_earned": -?[0-9]+' <<<"$json" | grep -oE '[-0-9]+$')
  total=$(grep -oE '"coins": -?[0-9]+' <<<"$json" | grep -oE '[-0-9]+$')
  [[ $earned == "$total" ]] || fail "autoplay $args: earned $earned on a first launch but holds $total"
done <<'TABLE'
0|won|--mission 0 --seed 1 --max-seconds 300
3|unfinished|--mission 0 --seed 1 --max-seconds 5
TABLE
# A lost mission exits 0 too. Which hard run the autopilot loses with the minigun depends on the
# compiler's floating point, on the physics' order of contacts and on how the crowd steers and
# avoids, so the first of a few that ends lost is the one checked (the one lost now comes first:
# each won run before it is a whole mission, slow under the sanitizers).
lost=""
for args in "--mission 40 --seed 1" "--mission 41 --seed 2" "--mission 42 --seed 2" \
  "--mission 43 --seed 2" "--mission 45 --seed 2" "--mission 47 --seed 1" "--mission 46 --seed 1" \
  "--mission 48 --seed 1" "--mission 49 --seed 2" "--mission 49 --seed 3" "--mission 45 --seed 1" \
  "--mission 48 --seed 3" "--mission 47 --seed 2" "--mission 48 --seed 4"; do
  # shellcheck disable=SC2086
  json=$("$drovane" --data "$work/auto" autoplay --fresh --json --episode 4 --weapon 21 \
    --max-seconds 900 $args 2>/dev/null)
  got=$?
  if [[ $json == *'"result": "lost"'* ]]; then
    lost=$args
    [[ $got == 0 ]] || fail "a lost mission ($args) exited $got, wanted 0"
    break
  fi
done
[[ -n $lost ]] || fail "none of the hard runs was lost, so the lost exit code went unchecked"
json=$("$drovane" --data "$work/auto" autoplay --fresh --json --episode 1 --mission 3 --seed 2)
[[ $json == *'"mode": "episode", "episode": 1, "mission": 3, "seed": 2,'* ]] ||
  fail "the summary does not name the mission it played: $json"

# The transcript: one clock a line, and a line for each kill.
out=$("$drovane" --data "$work/auto" autoplay --fresh --mission 0 --seed 1 | cat)
kills=$(grep -cE '^\[ *[0-9.]+s\] kill [0-9]+/4' <<<"$out")
[[ $kills == 4 ]] || fail "the transcript has $kills kill lines for a mission of 4: $out"
if grep -E '^\[ *[0-9.]+s\] autopilot: [0-9]+\.[0-9] ' <<<"$out" >/dev/null; then
  fail "the autopilot's lines carry a second clock"
fi

echo "$failures failure(s)"
[[ $failures == 0 ]]
