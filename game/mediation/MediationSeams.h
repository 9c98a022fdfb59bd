#pragma once
// Where the ad package meets remote configuration and analytics. The services themselves (the
// remote-config client and the analytics managers) come later; until then these two keep what
// the package reads and sends, per runtime, so tests, scripts and summaries can see it.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/mediation/AdTypes.h"

// One remote value, read in the type the caller needs (as the remote-config client has it: the
// text of the value, and a sound zero for text that is not of that type).
struct RemoteValue {
  std::string text;
  bool BooleanValue() const;
  double DoubleValue() const;
  std::int64_t LongValue() const;
};

using BoxedValue = std::variant<bool, double, std::int64_t>;
std::string BoxedText(const BoxedValue& v);

class RemoteConfigValues : public engine::RuntimeService {
 public:
  static RemoteConfigValues& Get();
  void SetDefaults(const std::vector<std::pair<std::string, BoxedValue>>& defaults);
  bool hasDefaults() const { return !defaults_.empty(); }
  // What the server sent for a key (scripts: `remote KEY VALUE`).
  void SetFetched(const std::string& key, const std::string& value) { fetched_[key] = value; }
  void ClearFetched() { fetched_.clear(); }
  RemoteValue GetValue(const std::string& key) const;

 private:
  std::map<std::string, std::string> defaults_, fetched_;
};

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

  const std::vector<Event>& events() const { return events_; }
  int Count(const std::string& kind) const;

 private:
  void Record(std::string kind, std::string text);
  std::vector<Event> events_;
  bool levelOpen_ = false;
  int currentLevel_ = 0;
};
