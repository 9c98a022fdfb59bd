#include "platform/analytics/EventLog.h"

#include <fstream>

#include "engine/core/Log.h"

namespace analytics {

EventLog& EventLog::Get() {
  return engine::Runtime::Current().Service<EventLog>();
}

void EventLog::Append(const std::string& service, const std::string& type, nlohmann::json fields) {
  nlohmann::json event = {{"service", service}, {"type", type}};
  if (engine::Runtime* rt = engine::Runtime::CurrentOrNull())
    event["t"] = rt->time().realtimeSinceStartup;
  for (auto& [key, value] : fields.items())
    event[key] = value;
  events_.push_back(event);
  engine::Runtime* rt = engine::Runtime::CurrentOrNull();
  if (!rt || rt->options().dataFolder.empty()) return;
  std::ofstream out(rt->options().dataFolder / "events.jsonl", std::ios::app);
  // Invalid UTF-8 in a message (an SDK's error text) is replaced rather than thrown.
  if (out) out << event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  if (!out && !warned_) {
    warned_ = true;
    engine::Log::Warning("analytics: cannot append to events.jsonl; events are kept in memory");
  }
}

int EventLog::Count(const std::string& type) const {
  int n = 0;
  for (const auto& e : events_)
    n += e.value("type", "") == type;
  return n;
}

std::vector<nlohmann::json> EventLog::ReadFile(const std::string& path, int* skipped) {
  std::vector<nlohmann::json> out;
  std::ifstream in(path);
  std::string line;
  int bad = 0;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object())
      out.push_back(std::move(j));
    else
      ++bad;
  }
  if (skipped) *skipped = bad;
  return out;
}

namespace game_analytics {
namespace {
const char* Name(ProgressionStatus s) {
  return s == ProgressionStatus::Start      ? "start"
         : s == ProgressionStatus::Complete ? "complete"
                                            : "fail";
}
const char* Name(ErrorSeverity s) {
  static const char* const n[] = {"debug", "info", "warning", "error", "critical"};
  return n[static_cast<int>(s)];
}
const char* Name(AdAction a) {
  static const char* const n[] = {"clicked", "show", "failed_show", "reward_received"};
  return n[static_cast<int>(a)];
}
const char* Name(AdType t) {
  static const char* const n[] = {"undefined",    "video",     "rewarded_video", "playable",
                                  "interstitial", "offerwall", "banner"};
  return n[static_cast<int>(t)];
}
void Send(const std::string& type, nlohmann::json fields) {
  EventLog& log = EventLog::Get();
  if (log.gameAnalyticsStarted) log.Append("gameanalytics", type, std::move(fields));
}
}  // namespace

void Initialize() {
  EventLog::Get().gameAnalyticsStarted = true;
}
bool initialized() {
  return EventLog::Get().gameAnalyticsStarted;
}
void SubscribeToImpressions() {}
void NewProgressionEvent(ProgressionStatus status, const std::string& progression) {
  Send("progression", {{"status", Name(status)}, {"name", progression}});
}
void NewDesignEvent(const std::string& eventId) {
  Send("design", {{"name", eventId}});
}
void NewAdEvent(AdAction action, AdType type, const std::string& network,
                const std::string& placement) {
  Send("ad", {{"action", Name(action)},
              {"ad_type", Name(type)},
              {"network", network},
              {"placement", placement}});
}
void NewErrorEvent(ErrorSeverity severity, const std::string& message) {
  Send("error", {{"severity", Name(severity)}, {"message", message}});
}
}  // namespace game_analytics

namespace adjust {
const char* EnvironmentName(Environment e) {
  return e == Environment::Sandbox ? "Sandbox" : "Production";
}
void Start(const Config& config) {
  EventLog& log = EventLog::Get();
  log.adjustStarted = true;
  log.Append("adjust", "start", {{"environment", EnvironmentName(config.environment)}});
}
bool started() {
  return EventLog::Get().adjustStarted;
}
void TrackEvent(const std::string& token) {
  EventLog::Get().Append("adjust", "event", {{"token", token}});
}
void TrackAdRevenue(const AdRevenue& r) {
  EventLog::Get().Append("adjust", "ad_revenue",
                         {{"source", r.source}, {"revenue", r.revenue}, {"currency", r.currency}});
}
void TrackThirdPartySharing(const ThirdPartySharing& sharing) {
  nlohmann::json options = nlohmann::json::object();
  for (const auto& [partner, kv] : sharing.granular)
    options[partner][kv.first] = kv.second;
  nlohmann::json fields = {{"granular", options}};
  if (sharing.enabled >= 0) fields["enabled"] = sharing.enabled == 1;
  EventLog::Get().Append("adjust", "third_party_sharing", std::move(fields));
}
}  // namespace adjust

namespace firebase_analytics {
void SetAnalyticsCollectionEnabled(bool enabled) {
  EventLog::Get().collectionEnabled = enabled;
}
void SetConsent(bool analyticsStorageGranted, bool adStorageGranted) {
  auto name = [](bool g) { return g ? "granted" : "denied"; };
  EventLog::Get().Append("firebase", "consent",
                         {{"analytics_storage", name(analyticsStorageGranted)},
                          {"ad_storage", name(adStorageGranted)}});
}
}  // namespace firebase_analytics

}  // namespace analytics
