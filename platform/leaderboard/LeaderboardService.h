#pragma once
// Stand-in for the online leaderboard: a component that answers a request after a short delay
// (real time) with the ranked entries of a fixed roster of rival profiles, whose counts grow
// with the days since the game was installed, plus the asking player's own entry. While the
// device has no network the request fails with the no-connection message.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace leaderboard {

struct Entry {
  int playerID = 0;
  std::string playerName;
  int playerFlagID = 0;
  int playerKills = 0;
  int playerHeadshots = 0;
};

// A rival as the roster describes it: counts on the day of install and their daily growth.
struct RivalProfile {
  std::string name;
  int flag = 0;
  int kills = 0;
  int headshots = 0;
  int killsPerDay = 0;
  int headshotsPerDay = 0;
};

// Days since 1970-01-01 on the device. The one place the leaderboard reads the date; tests and
// a device date service redirect it.
std::int64_t Today();
void SetTodayForTesting(std::function<std::int64_t()> today);

class LeaderboardService : public engine::Behaviour {
  ENGINE_COMPONENT(LeaderboardService, engine::Behaviour)

 public:
  static inline engine::Ref<LeaderboardService> Instance;
  static constexpr const char* kNoConnection = "Error. Check internet connection!";
  // Where the install day is kept (the first request writes it).
  static constexpr const char* kInstallDayKey = "LeaderboardInstallDay";
  static constexpr int kOwnPlayerID = 0;

  std::vector<RivalProfile> roster;
  float answerDelay = 0.8f;  // seconds of real time

  void Awake() override;

  using Answer = std::function<void(std::vector<Entry>)>;
  using Failure = std::function<void(const std::string&)>;
  // The entries (rivals and `own`, unsorted) after the delay, or the failure's message.
  void Fetch(Entry own, Answer onAnswer, Failure onFailure);

  int DaysSinceInstall() const;
  // The rivals as they stand `days` after install.
  std::vector<Entry> Rivals(int days) const;

 private:
  engine::Routine Answering(Entry own, Answer onAnswer, Failure onFailure);
};

}  // namespace leaderboard
