#pragma once
#include <cstdint>

namespace drovane {

struct ArenaRequest {
  int bots = 8;
  std::uint32_t seed = 1;
  float maxSeconds = 300.0f;  // game time before the battle is called
  bool json = false;
};

// `drovane arena`: a headless battle of the game's own bots until one group is gone or the
// time is up; per-bot tallies and the time each kill took. Returns the exit code.
int RunArena(const ArenaRequest& request);

}  // namespace drovane
