/*
 * Answers leaderboard requests from local data. Fetch refuses at once when offline, otherwise it
 * starts the Answering coroutine, which waits, checks the network again and joins the rivals'
 * grown counts with the player's own entry.
 */
#include "platform/leaderboard/LeaderboardService.h"

#include <climits>

#include "engine/app/DeviceClock.h"

namespace leaderboard {

using namespace engine;

namespace {
// An empty function means no override, and Today then reads the device clock.
std::function<std::int64_t()>& TodaySource() {
  static std::function<std::int64_t()> source;
  return source;
}
bool Offline() {
  return Application::internetReachability() == NetworkReachability::NotReachable;
}
// Summed in 64 bits and capped at INT_MAX: base 100 with 5 per day gives 115 after 3 days.
int Grown(int base, int perDay, int days) {
  const long long v = static_cast<long long>(base) + static_cast<long long>(perDay) * days;
  return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}
}  // namespace

std::int64_t Today() {
  if (TodaySource()) return TodaySource()();
  // The device's calendar day (days since 1970), from the clock scripts and tests can set.
  return DateTime::Now().Date().seconds() / 86400;
}

void SetTodayForTesting(std::function<std::int64_t()> today) {
  TodaySource() = std::move(today);
}

void LeaderboardService::Awake() {
  if (!Instance) Instance = this;
}

int LeaderboardService::DaysSinceInstall() const {
  const std::int64_t today = Today();
  const int stored = PlayerPrefs::GetInt(kInstallDayKey, 0);
  // Zero or less counts as not yet written, so the first call stores today and returns 0, although
  // the method is const.
  if (stored <= 0) {
    PlayerPrefs::SetInt(kInstallDayKey, static_cast<int>(today));
    return 0;
  }
  // A clock set back before the install day counts as the install day.
  return today > stored ? static_cast<int>(today - stored) : 0;
}

std::vector<Entry> LeaderboardService::Rivals(int days) const {
  std::vector<Entry> out;
  out.reserve(roster.size());
  // Ids run from 1 in roster order, which keeps 0 for the player; reordering the roster renumbers
  // the rivals.
  int id = kOwnPlayerID + 1;
  for (const RivalProfile& r : roster)
    out.push_back({id++, r.name, r.flag, Grown(r.kills, r.killsPerDay, days),
                   Grown(r.headshots, r.headshotsPerDay, days)});
  return out;
}

void LeaderboardService::Fetch(Entry own, Answer onAnswer, Failure onFailure) {
  if (Offline()) {
    if (onFailure) onFailure(kNoConnection);
    return;
  }
  // The arguments move into the coroutine by value, since they must outlive this call during the
  // wait.
  StartCoroutine(Answering(std::move(own), std::move(onAnswer), std::move(onFailure)));
}

Routine LeaderboardService::Answering(Entry own, Answer onAnswer, Failure onFailure) {
  co_await WaitForSecondsRealtime{answerDelay};
  // The connection may have gone while the request was out.
  if (Offline()) {
    if (onFailure) onFailure(kNoConnection);
    co_return;
  }
  std::vector<Entry> entries = Rivals(DaysSinceInstall());
  own.playerID = kOwnPlayerID;
  entries.push_back(std::move(own));
  if (onAnswer) onAnswer(std::move(entries));
}

}  // namespace leaderboard
