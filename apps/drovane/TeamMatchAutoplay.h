#pragma once
// `drovane autoplay --mode tdm`: one team match from the menu's lobby to its result screen,
// played by the autopilot, with the final table.
#include <cstdint>
#include <filesystem>

namespace drovane {

struct TeamMatchRequest {
  int battleground = 0;       // index into the lobby's battlegrounds (A = 0)
  float maxSeconds = 900.0f;  // game time in the match before giving up
  bool json = false;
  float speed = 0.0f;  // 0: flat out; N: paced to N times real time
};

int PlayTeamMatch(const std::filesystem::path& data, std::uint32_t seed,
                  const TeamMatchRequest& request);

}  // namespace drovane
