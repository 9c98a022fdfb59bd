/*
 * Turns calls from the ad code and the level flow into entries of one in-memory list and passes
 * them on to the analytics SDKs. The GameAnalytics sends follow Record and depend on
 * GameAnalyticsStarted(), so an event from before the start stays in the list but is not sent
 * later from here. Level events work as a pair: SendLevelStart sets a flag and the level number,
 * which SendLevelEnd needs and then clears.
 */
#include "game/mediation/MediationSeams.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "game/mediation/AnalyticsManager.h"
#include "game/mediation/Print.h"
#include "platform/analytics/EventLog.h"

namespace ga = analytics::game_analytics;

// Tries bool, then integer, and takes what is left as a double. %g keeps six significant digits
// and drops trailing zeros, so 2.0 gives "2", the same text as the integer 2, and 1234567.0 gives
// "1.23457e+06".
std::string BoxedText(const BoxedValue& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", std::get<double>(v));
  return buf;
}

MediationEvents& MediationEvents::Get() {
  return engine::Runtime::Current().Service<MediationEvents>();
}

void MediationEvents::Record(std::string kind, std::string text) {
  events_.push_back({std::move(kind), std::move(text)});
}

// Compares the whole kind string, so "level" does not count "level_start".
int MediationEvents::Count(const std::string& kind) const {
  int n = 0;
  for (const Event& e : events_)
    n += e.kind == kind;
  return n;
}

void MediationEvents::SendErrorsEvent(const std::string& error) {
  Record("error", "all_try_catch_erros" + error);
  if (AnalyticsManager::GameAnalyticsStarted())
    ga::NewErrorEvent(ga::ErrorSeverity::Critical, "all_try_catch_erros" + error);
  // Print::Message is silent unless verbose logging is on; the warning after it does not depend on
  // that switch.
  Print::Message({"Analytics Call", "All Try Catch Errors", "Mediation_Plugin_Error" + error});
  engine::Log::Warning("Analytics Call : All Try Catch Errors : Mediation_Plugin_Error", error);
}

void MediationEvents::SendAdsEvent(AdsType type, AdsCall call) {
  // Only impressions are events; a show call is counted by the impression that follows.
  if (call != AdsCall::Impression) return;
  // Every type other than Mediation is reported as "admob".
  const char* network = type == AdsType::Mediation ? "max" : "admob";
  Record("ad", std::string("show interstitial ") + network + " intersitial");
  if (AnalyticsManager::GameAnalyticsStarted())
    ga::NewAdEvent(ga::AdAction::Show, ga::AdType::Interstitial, network, "intersitial");
}

void MediationEvents::SendRewardedVideoEvent(const std::string& network,
                                             const std::string& placement) {
  Record("rewarded", network + " " + placement);
  if (AnalyticsManager::GameAnalyticsStarted())
    ga::NewAdEvent(ga::AdAction::RewardReceived, ga::AdType::RewardedVideo, network, placement);
}

void MediationEvents::PaidEventAdmob(std::int64_t valueMicros, AdFormat) {
  // The SDK reports in the ad's own currency; attribution is booked in USD whatever it was.
  const float revenue = AnalyticsManager::MicrosToRevenue(valueMicros);
  char buf[48];
  // The recorded text is rounded to six significant digits; the attribution call below gets the
  // unrounded value.
  std::snprintf(buf, sizeof buf, "admob_sdk %g USD", static_cast<double>(revenue));
  Record("revenue", buf);
  analytics::adjust::TrackAdRevenue({"admob_sdk", static_cast<double>(revenue), "USD"});
}

// Ignored while a level is still open: a second start without an end between them changes neither
// the number nor the list.
void MediationEvents::SendLevelStart(int levelno, const std::string& levelType) {
  if (LevelStartEventIsSent) return;
  currentLevel = levelno;
  const std::string name = "Start_Level_" + std::to_string(levelno) + "_" + levelType;
  Record("level_start", name);
  if (AnalyticsManager::GameAnalyticsStarted())
    ga::NewProgressionEvent(ga::ProgressionStatus::Start, name);
  // Set even when analytics has not started, because the flag guards the pairing and not the
  // sending.
  LevelStartEventIsSent = true;
  Print::Message({"Analytics Call", "Level_Started", std::to_string(levelno), "Mode", levelType});
}

// Takes the level number from the matching start but the mode from its own argument. After
// SendLevelStart(7, "A"), a win with "A" records "Win_Level_7_A".
void MediationEvents::SendLevelEnd(MissionOverValue value, const std::string& levelType) {
  if (!LevelStartEventIsSent) return;
  const std::string level = std::to_string(currentLevel) + "_" + levelType;
  if (value == MissionOverValue::lose) {
    Record("level_end", "Lose_Level_" + level);
    if (AnalyticsManager::GameAnalyticsStarted())
      ga::NewProgressionEvent(ga::ProgressionStatus::Fail, "Lose_Level_" + level);
  }
  if (value == MissionOverValue::Win) {
    Record("level_end", "Win_Level_" + level);
    if (AnalyticsManager::GameAnalyticsStarted())
      ga::NewProgressionEvent(ga::ProgressionStatus::Complete, "Win_Level_" + level);
  }
  // Runs for every outcome, so a value that is neither lose nor Win records nothing but still lets
  // the next level start.
  ResetLevelEventValues();
  Print::Message(
      {"Analytics Call", "Level_Finished", AnalyticsManager::GetValue(value), "Mode", levelType});
}

void MediationEvents::ResetLevelEventValues() {
  LevelStartEventIsSent = false;
  currentLevel = 0;
}

void MediationEvents::GameStartEvent() {
  Record("design", "Game_Started");
  if (AnalyticsManager::GameAnalyticsStarted()) ga::NewDesignEvent("Game_Started");
}

// Looks the event name up in the manager's table and sends the token found there. "N/A" counts as
// no token: nothing is recorded or tracked, but the log line is still written.
void MediationEvents::TrackAdjustEvents(const std::string& eventName) {
  AnalyticsManager* manager = AnalyticsManager::Instance.get();
  if (!manager || !manager->UsingAdjustEvents) return;
  const std::string token = manager->AdjustEvents.GetValue(eventName);
  if (token != "N/A") {
    Record("attribution", eventName);
    analytics::adjust::TrackEvent(token);
  }
  Print::Message({"Analytics Call", "EventName", eventName, "TokkenID", token});
}
