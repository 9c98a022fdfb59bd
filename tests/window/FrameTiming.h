#pragma once
// Frames as window mode runs them (the window's events, the game's frame, the picture), timed
// with the game's part and the draw's part apart, for the frame times the window tests report.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Runtime.h"
#include "engine/render/window/WindowPresenter.h"

namespace windowtest {

struct FrameTimes {
  double gameMs = 0.0;  // a frame's share, averaged
  double drawMs = 0.0;
  double totalMs() const { return gameMs + drawMs; }
};

inline FrameTimes TimedFrames(engine::WindowPresenter& window, engine::Runtime& rt, int n) {
  using Clock = std::chrono::steady_clock;
  Clock::duration game{}, drawing{};
  for (int i = 0; i < n; ++i) {
    EXPECT_TRUE(window.PumpEvents());
    const auto a = Clock::now();
    rt.Step();
    const auto b = Clock::now();
    window.Present(rt);
    game += b - a;
    drawing += Clock::now() - b;
  }
  const auto ms = [n](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() / (n > 0 ? n : 1);
  };
  return {ms(game), ms(drawing)};
}

}  // namespace windowtest
