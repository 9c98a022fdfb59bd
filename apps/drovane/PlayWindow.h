#pragma once
// `drovane play` in a window: the real game from the boot scene on the system clock, with the
// keyboard and mouse as the player's hands (or the autopilot's, to watch it play).
#include <cstdint>
#include <filesystem>
#include <string>

namespace drovane {

struct WindowPlayOptions {
  bool autopilot = false;
  // Save one picture of the window at `at` seconds of real time, then stop (exit 0, or 1 when
  // it cannot be written).
  std::filesystem::path screenshot;
  double at = 0.0;
};

// The run's exit code once the window closes, or -1 when no window could be opened; `whyNot`
// then says why, and stays empty when there is simply no display to try.
int PlayWindow(const std::filesystem::path& data, std::uint32_t seed,
               const WindowPlayOptions& options, std::string* whyNot);

}  // namespace drovane
