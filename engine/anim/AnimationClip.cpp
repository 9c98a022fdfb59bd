/*
 * Builds clip event lists and finds which events a playhead passes in one step, in travel order;
 * looping clips use an unbounded playhead, so an event recurs every period.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, Value argument) {
  events.push_back({time, std::move(functionName), std::move(argument)});
  return *this;
}

namespace detail {

void CollectEventPasses(const AnimationClip& clip, WrapMode wrap, double from, double to,
                        bool includeStart, std::vector<const AnimationEvent*>& out) {
  if (clip.events.empty() || (from == to && !includeStart)) return;
  const bool forward = to >= from;
  const double lo = std::min(from, to);
  const double hi = std::max(from, to);
  auto inside = [&](double p) {
    if (includeStart && std::abs(p - from) < 1e-9) return true;
    // The step excludes its start and includes its end, so an event on a frame boundary fires
    // once: 0.5 is passed by 0 to 0.5, not by 0.5 to 1.
    return forward ? (p > from && p <= to) : (p < from && p >= to);
  };

  const double length = clip.length;
  const bool periodic = (wrap == WrapMode::Loop || wrap == WrapMode::PingPong) && length > 1e-6;
  const double period = wrap == WrapMode::PingPong ? 2.0 * length : length;
  std::vector<std::pair<double, const AnimationEvent*>> passes;
  for (const AnimationEvent& e : clip.events) {
    const double t = std::clamp(static_cast<double>(e.time), 0.0, std::max(0.0, length));
    if (!periodic) {
      if (inside(t)) passes.emplace_back(t, &e);
      continue;
    }
    // Ping-pong meets an event on the way out and back: length 2 and time 0.5 give a period of 4
    // with passes at 0.5 and 3.5. At either end the two coincide, hence one base.
    double bases[2] = {t, period - t};
    const int baseCount = (wrap == WrapMode::PingPong && t > 0.0 && t < length) ? 2 : 1;
    // A huge step (a hitch, or a tiny clip) must not turn into thousands of calls.
    const double firstK = std::floor(lo / period) - 1.0;
    const double lastK = std::min(std::floor(hi / period) + 1.0, firstK + 64.0);
    for (double k = firstK; k <= lastK; k += 1.0)
      for (int b = 0; b < baseCount; ++b) {
        const double p = k * period + bases[b];
        if (inside(p)) passes.emplace_back(p, &e);
      }
  }
  // Stable, so events at the same moment keep their order in the clip.
  std::stable_sort(passes.begin(), passes.end(), [forward](const auto& a, const auto& b) {
    return forward ? a.first < b.first : a.first > b.first;
  });
  for (auto& [p, e] : passes)
    out.push_back(e);
}

}  // namespace detail
}  // namespace engine
