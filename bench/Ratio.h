#pragma once
// Side-by-side timing of an engine path and the raw path below it, printed as one line
// `ratio NAME = X.XX` (engine / raw) so runs on different machines can be compared.
#include <algorithm>
#include <chrono>
#include <cstdio>

namespace benchratio {

// Best of several rounds of `iterations` calls, in nanoseconds per call.
template <class F>
double NanosPerCall(F&& f, int iterations, int rounds = 7) {
  double best = 1e300;
  for (int r = 0; r < rounds; ++r) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < iterations; ++i)
      f(i);
    auto end = std::chrono::steady_clock::now();
    best =
        std::min(best, std::chrono::duration<double, std::nano>(end - start).count() / iterations);
  }
  return best;
}

inline void Print(const char* name, double engineNanos, double rawNanos) {
  std::printf("ratio %s = %.2f   (engine %.1f ns, raw %.1f ns)\n", name,
              rawNanos > 0 ? engineNanos / rawNanos : 0.0, engineNanos, rawNanos);
  std::fflush(stdout);
}

}  // namespace benchratio
