# The command's shell tests share this: `expect CODE PATTERN -- COMMAND...` runs the command and
# counts a failure in $failures unless it exits with CODE and its output matches PATTERN.
failures=0
expect() {
  local code=$1 pattern=$2
  shift 3
  local out got
  out=$("$@" 2>&1)
  got=$?
  if [[ $got != "$code" ]] || ! grep -qE -- "$pattern" <<<"$out"; then
    echo "FAIL: $* -> exit $got (wanted $code, output matching '$pattern'):"
    echo "$out" | head -20
    failures=$((failures + 1))
  fi
}
