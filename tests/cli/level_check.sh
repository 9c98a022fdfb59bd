#!/usr/bin/env bash
# `drovane level check` fails a level whose spawn point cannot be reached, naming the point, and
# refuses a broken file with its path; `level list` names the levels built in.
#   level_check.sh DROVANE SOURCE_DIR WORKDIR
set -uo pipefail
drovane=$1
source=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
# shellcheck source=expect.sh
source "$(dirname "$0")/expect.sh"

pen=$source/tests/cli/levels/unreachable.json
expect 1 "enemy 'CagedSpawn' at \[6, 0.5, 6\] is not reachable from Start" -- "$drovane" level check "$pen"
# The open spawn of the same level passes: only the caged one is named.
expect 1 "OpenSpawn +enemy .* yes +yes" -- "$drovane" level check "$pen"
expect 1 "1 level\(s\) checked, 1 failed" -- "$drovane" level check "$pen"

printf '{"name": "Broken", "start": "S", "bounds": {"min": [0, 0, 0], "max": [1, 1, 1]}, "points": [{"name": "S", "kind": "player"}]}' >"$work/broken.json"
expect 1 "broken.json: \\$.points\[0\].at: missing required field" -- "$drovane" level check "$work/broken.json"
expect 1 "nothing.json: \\$: expected a readable file" -- "$drovane" level check "$work/nothing.json"

expect 0 "content/levels/env1.json +Env_1" -- "$drovane" level list

if ((failures)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "level check: all as expected"
