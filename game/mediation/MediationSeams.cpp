#include "game/mediation/MediationSeams.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

namespace {
// The remote-config client's own reading: "true"/"1"-like text is true, numbers parse fully.
bool ParseNumber(const std::string& text, double& out) {
  try {
    std::size_t used = 0;
    out = std::stod(text, &used);
    return used == text.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}
}  // namespace

bool RemoteValue::BooleanValue() const {
  return text == "true" || text == "True" || text == "1" || text == "yes" || text == "on";
}

double RemoteValue::DoubleValue() const {
  double d = 0;
  return ParseNumber(text, d) ? d : 0.0;
}

std::int64_t RemoteValue::LongValue() const {
  double d = 0;
  if (!ParseNumber(text, d) || d != std::floor(d) || std::fabs(d) > 9.0e18) return 0;
  return static_cast<std::int64_t>(d);
}

std::string BoxedText(const BoxedValue& v) {
  if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", std::get<double>(v));
  return buf;
}

RemoteConfigValues& RemoteConfigValues::Get() {
  return engine::Runtime::Current().Service<RemoteConfigValues>();
}

void RemoteConfigValues::SetDefaults(
    const std::vector<std::pair<std::string, BoxedValue>>& defaults) {
  for (auto& [key, value] : defaults)
    defaults_[key] = BoxedText(value);
}

RemoteValue RemoteConfigValues::GetValue(const std::string& key) const {
  if (auto it = fetched_.find(key); it != fetched_.end()) return {it->second};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second};
  return {};
}

MediationEvents& MediationEvents::Get() {
  return engine::Runtime::Current().Service<MediationEvents>();
}

void MediationEvents::Record(std::string kind, std::string text) {
  events_.push_back({std::move(kind), std::move(text)});
}

int MediationEvents::Count(const std::string& kind) const {
  int n = 0;
  for (const Event& e : events_)
    n += e.kind == kind;
  return n;
}

void MediationEvents::SendErrorsEvent(const std::string& error) {
  Record("error", "all_try_catch_erros" + error);
  engine::Log::Warning("Analytics Call : All Try Catch Errors : Mediation_Plugin_Error", error);
}

void MediationEvents::SendAdsEvent(AdsType type, AdsCall call) {
  // Only impressions are events; a show call is counted by the impression that follows.
  if (call != AdsCall::Impression) return;
  Record("ad", std::string("show interstitial ") + (type == AdsType::Mediation ? "max" : "admob") +
                   " intersitial");
}

void MediationEvents::SendRewardedVideoEvent(const std::string& network,
                                             const std::string& placement) {
  Record("rewarded", network + " " + placement);
}

void MediationEvents::PaidEventAdmob(std::int64_t valueMicros, AdFormat) {
  const float revenue = static_cast<float>(valueMicros) / 1000000.0f;
  char buf[48];
  std::snprintf(buf, sizeof buf, "admob_sdk %g USD", static_cast<double>(revenue));
  Record("revenue", buf);
}

void MediationEvents::SendLevelStart(int levelno, const std::string& levelType) {
  if (levelOpen_) return;
  levelOpen_ = true;
  currentLevel_ = levelno;
  Record("level_start", "Start_Level_" + std::to_string(levelno) + "_" + levelType);
}

void MediationEvents::SendLevelEnd(MissionOverValue value, const std::string& levelType) {
  if (!levelOpen_) return;
  if (value == MissionOverValue::lose)
    Record("level_end", "Lose_Level_" + std::to_string(currentLevel_) + "_" + levelType);
  if (value == MissionOverValue::Win)
    Record("level_end", "Win_Level_" + std::to_string(currentLevel_) + "_" + levelType);
  levelOpen_ = false;
  currentLevel_ = 0;
}

void MediationEvents::GameStartEvent() {
  Record("design", "Game_Started");
}

void MediationEvents::TrackAdjustEvents(const std::string& eventName) {
  Record("attribution", eventName);
}
