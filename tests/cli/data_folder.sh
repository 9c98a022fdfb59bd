#!/usr/bin/env bash
# The command and the player's data folder: --fresh touches only what the game wrote, the
# viewer never changes the store, scripts always end, and a second copy is refused.
#   data_folder.sh DROVANE WORKDIR
set -uo pipefail
drovane=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
# shellcheck source=expect.sh
source "$(dirname "$0")/expect.sh"

script() {
  printf '%b' "$2" >"$work/$1.drv"
  echo "$work/$1.drv"
}

profile="$work/profile"
mkdir -p "$profile"
"$drovane" --data "$profile" script "$(script save 'set-int haveCoins 48000\nframes 1\n')" >/dev/null
sum() { md5sum "$profile/prefs.db" | cut -d' ' -f1; }
before=$(sum)

# --fresh: checked script first, only the game's files, never the default profile.
expect 2 "cannot read the script" -- "$drovane" --data "$profile" script --fresh "$work/missing.drv"
[[ $(sum) == "$before" ]] || { echo "FAIL: a missing script emptied the folder"; failures=$((failures + 1)); }
touch "$profile/holiday.jpg"
expect 2 "holiday.jpg" -- "$drovane" --data "$profile" script --fresh "$(script empty '')"
[[ -f "$profile/holiday.jpg" && $(sum) == "$before" ]] || { echo "FAIL: --fresh removed the player's files"; failures=$((failures + 1)); }
rm "$profile/holiday.jpg"
expect 2 "needs --data" -- env HOME="$work/home" "$drovane" script --fresh "$(script empty '')"
expect 2 "needs a folder" -- "$drovane" --data "" script "$(script empty '')"
fresh="$work/fresh"
cp -r "$profile" "$fresh"
expect 0 "passed" -- "$drovane" --data "$fresh" script --fresh "$(script zero 'expect-int haveCoins 0\n')"

# Scripts: a folder, an open quote, a byte-order mark, binary bytes, unbounded waits.
expect 2 "cannot read" -- "$drovane" --data "$work/s" script "$work"
expect 1 "quote is not closed" -- "$drovane" --data "$work/s" script "$(script quote 'say "open\n')"
expect 0 "passed" -- "$drovane" --data "$work/s" script "$(script bom '\xef\xbb\xbfsay hello\r\n')"
expect 1 "not a line of text" -- "$drovane" --data "$work/s" script "$(script binary 'say \x1b[2J\x00\xff\n')"
out=$("$drovane" --data "$work/s" script "$work/binary.drv" 2>&1)
if LC_ALL=C grep -q $'\x1b' <<<"$out"; then echo "FAIL: raw escape bytes reached the terminal"; failures=$((failures + 1)); fi
expect 1 "frames takes a count from 0" -- "$drovane" --data "$work/s" script "$(script frames 'frames 2147483647\n')"
expect 1 "waits from 0 to 3600" -- "$drovane" --data "$work/s" script "$(script ws 'wait-scene X 1e9\n')"
expect 1 "waits from 0 to 3600" -- "$drovane" --data "$work/s" script "$(script wa 'wait-active X yes 1e9\n')"
expect 0 "passed" -- "$drovane" --data "$work/s" script "$(script real 'realseconds 700\n')"

# The viewer: read-only, valid JSON, escapes.
if command -v sqlite3 >/dev/null; then
  sqlite3 "$profile/prefs.db" "INSERT INTO prefs VALUES ('fast', 'float', 9e999), ('name', 'string', CAST(x'1b5b324aff41' AS TEXT))"
  out=$("$drovane" --data "$profile" prefs)
  if LC_ALL=C grep -q $'\x1b' <<<"$out"; then echo "FAIL: the listing printed a raw escape"; failures=$((failures + 1)); fi
  expect 0 'fast +inf' -- "$drovane" --data "$profile" prefs
fi
expect 0 "haveCoins +48000" -- "$drovane" --data "$profile" prefs
if command -v python3 >/dev/null; then
  json=$("$drovane" --data "$profile" prefs --json)
  python3 -c 'import json,sys; json.loads(sys.argv[1])' "$json" || { echo "FAIL: prefs --json is not JSON: $json"; failures=$((failures + 1)); }
fi
empty="$work/empty"
"$drovane" --data "$empty" script "$(script nothing 'frames 1\n')" >/dev/null
expect 0 "is empty" -- "$drovane" --data "$empty" prefs
damaged="$work/damaged"
mkdir -p "$damaged"
head -c 5000 /dev/urandom >"$damaged/prefs.db"
dsum=$(md5sum "$damaged/prefs.db")
expect 1 "damaged|not a database" -- "$drovane" --data "$damaged" prefs
[[ $(md5sum "$damaged/prefs.db") == "$dsum" && $(ls "$damaged") == prefs.db ]] || { echo "FAIL: the viewer changed a damaged store"; failures=$((failures + 1)); }

# A second copy on the same folder: refused while the first holds it.
if command -v flock >/dev/null; then
  expect 1 "another copy" -- flock "$profile" "$drovane" --data "$profile" script "$(script empty '')"
fi

echo "$failures failure(s)"
[[ $failures == 0 ]]
