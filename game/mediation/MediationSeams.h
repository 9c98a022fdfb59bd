#pragma once
// Where the ad package meets remote configuration and analytics. Remote values are the
// remote-config client's (FirebaseManager::GetKey). MediationEvents is the per-run side of the
// analytics manager: the level pairing, and a record of every call the package made (sent to
// the analytics and attribution SDKs only once they have started), for tests and summaries.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/mediation/AdTypes.h"
#include "platform/remote_config/RemoteConfig.h"

// One remote value, read in the type the caller needs (the remote-config client's own type).
using RemoteValue = remote_config::ConfigValue;

using BoxedValue = std::variant<bool, double, std::int64_t>;
std::string BoxedText(const BoxedValue& v);

// The package's analytics calls, recorded: each is one event (and a log line for errors).
class MediationEvents : public engine::RuntimeService {
 public:
  static MediationEvents& Get();
  struct Event {
    std::string kind;  // "error", "ad", "rewarded", "revenue", "level_start", ...
    std::string text;
  };
  void SendErrorsEvent(const std::string& error);
  void SendAdsEvent(AdsType type, AdsCall call);
  void SendRewardedVideoEvent(const std::string& network, const std::string& placement);
  void PaidEventAdmob(std::int64_t valueMicros, AdFormat format);
  void SendLevelStart(int levelno, const std::string& levelType);
  void SendLevelEnd(MissionOverValue value, const std::string& levelType);
  void GameStartEvent();
  void TrackAdjustEvents(const std::string& eventName);

  void ResetLevelEventValues();

  const std::vector<Event>& events() const { return events_; }
  int Count(const std::string& kind) const;
  bool LevelStartEventIsSent = false;
  int currentLevel = 0;

 private:
  void Record(std::string kind, std::string text);
  std::vector<Event> events_;
};
