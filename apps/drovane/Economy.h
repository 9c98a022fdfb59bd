#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace drovane {

struct EconomyRequest {
  std::filesystem::path data;  // emptied first: the run starts as a first launch
  int days = 30;
  int missionsPerDay = 1;
  std::uint32_t seed = 1;
  std::string startDate;  // "YYYY-MM-DD HH:MM"; empty: the --date given, else a fixed day
  bool json = false;
};

// `drovane economy`: days of play on a moving device clock. Each day the player opens the game,
// claims the daily calendar, takes the free coins, plays the campaign's next missions with the
// autopilot and watches every reward video offered; a row a day shows what the profile holds.
int RunEconomy(const EconomyRequest& request);

}  // namespace drovane
