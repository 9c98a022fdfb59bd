#pragma once
// Side-by-side timing of an engine path and the raw path below it, printed as one line
// `ratio NAME = X.XX` (engine / raw) so runs on different machines can be compared.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace benchratio {

// Nanoseconds per call of one round of `iterations` calls, the calls numbered from `first`.
template <class F>
double RoundNanos(F& f, int first, int iterations) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = first; i < first + iterations; ++i)
    f(i);
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::nano>(end - start).count() / iterations;
}

struct Timing {
  double best = 0;    // ns per call in the quickest round
  double median = 0;  // ns per call in the middle round
};

inline Timing Summarise(std::vector<double> rounds) {
  std::sort(rounds.begin(), rounds.end());
  return {rounds.front(), rounds[rounds.size() / 2]};
}

struct Side {
  Timing engine;
  Timing raw;
  double ratio = 0;  // the median of the pairs' own ratios
};

// The engine and the raw path take turns, round by round, after a round of each that is not
// counted (caches, the allocator, a file's first pages). Timed one after the other, whatever
// the machine did meanwhile (another process, a disk flush, the clock speed changing) fell on
// one side only. Taking turns, each pair of rounds runs under nearly the same conditions, and
// the median of the pairs' ratios leaves out the pairs a disturbance fell into, where the
// best round of each side could still come from two different moments. Which side goes first
// swaps every pair, so neither always runs on the caches the other left. Each side's calls are
// numbered on from one round to the next: a path that writes `i` never sees the same value
// twice.
template <class E, class R>
Side Compare(E&& engine, R&& raw, int iterations, int rounds = 21) {
  RoundNanos(engine, 0, iterations);
  RoundNanos(raw, 0, iterations);
  std::vector<double> engineRounds, rawRounds, ratios;
  for (int r = 1; r <= rounds; ++r) {
    double e, w;
    if (r % 2) {
      e = RoundNanos(engine, r * iterations, iterations);
      w = RoundNanos(raw, r * iterations, iterations);
    } else {
      w = RoundNanos(raw, r * iterations, iterations);
      e = RoundNanos(engine, r * iterations, iterations);
    }
    engineRounds.push_back(e);
    rawRounds.push_back(w);
    ratios.push_back(w > 0 ? e / w : 0.0);
  }
  std::sort(ratios.begin(), ratios.end());
  return {Summarise(std::move(engineRounds)), Summarise(std::move(rawRounds)),
          ratios[ratios.size() / 2]};
}

inline void Print(const char* name, const Side& t) {
  std::printf("ratio %s = %.2f   (engine %.1f ns, raw %.1f ns: medians; best %.1f / %.1f ns)\n",
              name, t.ratio, t.engine.median, t.raw.median, t.engine.best, t.raw.best);
  std::fflush(stdout);
}

}  // namespace benchratio
