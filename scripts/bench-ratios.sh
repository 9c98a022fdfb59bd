#!/usr/bin/env bash
# Runs the side-by-side benchmarks N times on one pinned core and prints, for each `ratio NAME`
# line, the lowest, the median and the highest of the runs and in how many it was over the
# goal (1.2). A ratio that holds in one run can still fail in the next: this is how to tell.
#   scripts/bench-ratios.sh [build-dir] [runs] [core]      (build/release 10 0)
# BENCH_FILTER=REGEX passes --benchmark_filter (for example Ratio, to skip the plain timings);
# RATIO_GOAL=X counts runs over X instead of 1.2. Exits non-zero when a run failed.
set -uo pipefail
build=${1:-build/release}
runs=${2:-10}
core=${3:-0}
goal=${RATIO_GOAL:-1.2}
bin="$build/bench/drovane_bench"
[[ -x $bin ]] || { echo "no drovane_bench at $bin (cmake --preset release && cmake --build --preset release)" >&2; exit 2; }
args=()
[[ -n ${BENCH_FILTER:-} ]] && args+=("--benchmark_filter=${BENCH_FILTER}")
out=$(mktemp)
trap 'rm -f "$out"' EXIT
failed=0
for ((r = 1; r <= runs; r++)); do
  # Only the ratio lines are kept; the run number goes in front of each.
  if ! taskset -c "$core" "$bin" "${args[@]}" 2>/dev/null |
    awk -v run="$r" '$1 == "ratio" && $3 == "=" { print run, $2, $4 }' >>"$out"; then
    failed=$((failed + 1))
  fi
  printf 'run %d of %d done\n' "$r" "$runs" >&2
done
printf '\n%d runs on core %d (%s)\n\n' "$runs" "$core" "$bin"
printf '| ratio | runs | min | median | max | over %s |\n|---|---|---|---|---|---|\n' "$goal"
# Lines in the order the benchmark prints them; the median of an even count is the mean of the
# two middle runs.
awk -v goal="$goal" '
  !($2 in seen) { seen[$2] = 1; order[++names] = $2 }
  { n[$2]++; v[$2, n[$2]] = $3 + 0; if ($3 + 0 > goal + 0) over[$2]++ }
  END {
    for (i = 1; i <= names; i++) {
      name = order[i]; c = n[name]
      for (a = 1; a <= c; a++) s[a] = v[name, a]
      for (a = 2; a <= c; a++) { x = s[a]; for (b = a - 1; b >= 1 && s[b] > x; b--) s[b + 1] = s[b]; s[b + 1] = x }
      med = c % 2 ? s[(c + 1) / 2] : (s[c / 2] + s[c / 2 + 1]) / 2
      printf "| %s | %d | %.2f | %.2f | %.2f | %d |\n", name, c, s[1], med, s[c], over[name] + 0
    }
  }' "$out"
((failed == 0))
