#!/usr/bin/env bash
# Holds the project's includes to the direction of its layers:
#   apps → content → game → platform → engine
# Each folder may include only the folders below it (and itself); the platform stand-ins may
# read the game's table of constants and nothing else of game/. Prints every include against
# the direction and exits non-zero when there is one.
#   scripts/check-layers.sh [source-root]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# Folder (first match wins) and the include prefixes it may use; a prefix after `!` is refused
# even where a wider one would let it through (only the window's own library and the command
# that opens it read the window presenter).
rules=(
  "engine/render/window/|engine/"
  "engine/|!engine/render/window/ engine/"
  "platform/|engine/ platform/ game/GameConstants.h"
  "game/|engine/ platform/ game/"
  "content/|engine/ platform/ game/ content/"
  "apps/|engine/ platform/ game/ content/ apps/"
)

# Sets `allowed` for a file (empty: the folder has no rule).
allowed_for() {
  local rule
  allowed=
  for rule in "${rules[@]}"; do
    if [[ $1 == "${rule%%|*}"* ]]; then
      allowed=${rule#*|}
      return
    fi
  done
}

violations=0
while IFS=: read -r file line target; do
  allowed_for "$file"
  [[ -n $allowed ]] || continue
  ok=0
  for prefix in $allowed; do
    if [[ $prefix == !* ]]; then
      [[ $target == "${prefix#!}"* ]] && break
    elif [[ $target == "$prefix"* ]]; then
      ok=1
      break
    fi
  done
  if ((!ok)); then
    echo "$file:$line: includes \"$target\"; ${file%%/*} may include only: $allowed" >&2
    violations=$((violations + 1))
  fi
done < <(grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
  engine platform game content apps | sed -E 's/^([^:]+):([0-9]+):[^"]*"([^"]*)".*/\1:\2:\3/' | sort)

if ((violations)); then
  echo "check-layers: $violations include(s) against the layer direction" >&2
  exit 1
fi
echo "check-layers: every include follows apps → content → game → platform → engine"
