#pragma once
// Where the analytics, attribution and consent stand-ins put what they send: one JSON object a
// line in `events.jsonl` of the data folder (appended and flushed per event, so a killed run
// keeps everything sent before it), and the same objects in memory for tests and scripts.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"

namespace analytics {

class EventLog : public engine::RuntimeService {
 public:
  static EventLog& Get();
  // `service` is who sent it ("gameanalytics", "adjust", "firebase"), `type` what kind.
  void Append(const std::string& service, const std::string& type, nlohmann::json fields);
  const std::vector<nlohmann::json>& events() const { return events_; }
  int Count(const std::string& type) const;
  // Reads a log file; lines that are not JSON objects are skipped and counted.
  static std::vector<nlohmann::json> ReadFile(const std::string& path, int* skipped = nullptr);

  // The SDKs' own started flags, per run.
  bool gameAnalyticsStarted = false, adjustStarted = false;
  bool collectionEnabled = false;

 private:
  std::vector<nlohmann::json> events_;
  bool warned_ = false;
};

// The analytics SDK's shape: events are dropped (with nothing sent) until it is initialised.
namespace game_analytics {
enum class ProgressionStatus { Start, Complete, Fail };
enum class ErrorSeverity { Debug, Info, Warning, Error, Critical };
enum class AdAction { Clicked, Show, FailedShow, RewardReceived };
enum class AdType { Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };
void Initialize();
bool initialized();
void SubscribeToImpressions();
void NewProgressionEvent(ProgressionStatus status, const std::string& progression);
void NewDesignEvent(const std::string& eventId);
void NewAdEvent(AdAction action, AdType type, const std::string& network,
                const std::string& placement);
void NewErrorEvent(ErrorSeverity severity, const std::string& message);
}  // namespace game_analytics

// The attribution SDK's shape.
namespace adjust {
enum class Environment { Sandbox, Production };
const char* EnvironmentName(Environment e);
struct Config {
  std::string appToken;
  Environment environment = Environment::Production;
};
struct AdRevenue {
  std::string source;
  double revenue = 0;
  std::string currency;
};
struct ThirdPartySharing {
  // Unset: the record does not switch sharing on or off.
  int enabled = -1;
  std::vector<std::pair<std::string, std::pair<std::string, std::string>>> granular;
  void AddGranularOption(const std::string& partner, const std::string& key,
                         const std::string& value) {
    granular.push_back({partner, {key, value}});
  }
};
void Start(const Config& config);
bool started();
void TrackEvent(const std::string& token);
void TrackAdRevenue(const AdRevenue& revenue);
void TrackThirdPartySharing(const ThirdPartySharing& sharing);
}  // namespace adjust

// Firebase's analytics half: collection switch and the consent settings.
namespace firebase_analytics {
void SetAnalyticsCollectionEnabled(bool enabled);
void SetConsent(bool analyticsStorageGranted, bool adStorageGranted);
}  // namespace firebase_analytics

}  // namespace analytics
