#!/usr/bin/env bash
# Kills the game without warning at random moments, N times on one data folder, and checks
# after each kill that the store is intact, that no counter went back and that the game still
# starts. Prints one line per trial and a summary table; exits non-zero on any failure.
#   scripts/crash-trials.sh N [build-dir]
set -uo pipefail
trials=${1:-20}
bin="${2:-build/release}/apps/drovane"
[[ -x $bin ]] || { echo "no drovane binary at $bin" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "crash-trials needs the sqlite3 shell" >&2; exit 2; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
keys="SessionCount PlayerKills PlayerHeadshots haveCoins"
declare -A best
for k in $keys; do best[$k]=0; done
corrupt=0 back=0 restarts=0
RANDOM=${CRASH_SEED:-1}

value() { sqlite3 "$data/prefs.db" "SELECT value FROM prefs WHERE key = '$1'" 2>/dev/null; }

for ((t = 1; t <= trials; t++)); do
  if ((RANDOM % 2)); then
    what="play"
    "$bin" --data "$data" --seed $t play --headless >/dev/null 2>&1 &
  else
    what="autoplay m$((RANDOM % 5))"
    "$bin" --data "$data" --seed $t autoplay --mission "${what#autoplay m}" >/dev/null 2>&1 &
  fi
  pid=$!
  delay=$(printf '%d.%03d' $((RANDOM % 2)) $((RANDOM % 1000)))
  sleep "$delay"
  kill -9 $pid 2>/dev/null
  wait $pid 2>/dev/null
  note=""
  if [[ -f $data/prefs.db ]] && [[ $(sqlite3 "$data/prefs.db" 'PRAGMA integrity_check' 2>&1) != ok ]]; then
    corrupt=$((corrupt + 1)); note+=" CORRUPT"
  fi
  if compgen -G "$data/prefs.db.damaged*" >/dev/null; then corrupt=$((corrupt + 1)); note+=" SET-ASIDE"; fi
  for k in $keys; do
    v=$(value "$k"); v=${v:-0}
    if ((v < best[$k])); then back=$((back + 1)); note+=" $k:${best[$k]}->$v"; fi
    ((v > best[$k])) && best[$k]=$v
  done
  if ! "$bin" --data "$data" prefs >/dev/null 2>&1 && [[ -f $data/prefs.db ]]; then
    restarts=$((restarts + 1)); note+=" NO-RESTART"
  fi
  printf 'trial %3d  %-12s killed after %ss  launches %s%s\n' "$t" "$what" "$delay" \
    "${best[SessionCount]}" "${note:- ok}"
done
printf '\n| trials | corrupt files | values gone back | failed restarts |\n|---|---|---|---|\n'
printf '| %d | %d | %d | %d |\n' "$trials" "$corrupt" "$back" "$restarts"
((corrupt == 0 && back == 0 && restarts == 0))
