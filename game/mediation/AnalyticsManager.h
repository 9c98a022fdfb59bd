#pragma once
// The package's analytics: level progression, game start, ad shows and rewards and errors go to
// the analytics SDK (once it has started), ad revenue and named events to attribution, and the
// consent, once per install, to both. The per-run level pairing lives in MediationEvents.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/mediation/AdTypes.h"

struct Events {
  std::string EventName;
  std::string TokkenID;
};

// The attribution tokens of the game's event names (editor data).
struct AdjustCustomEvents {
  std::vector<Events> EventsNameAndTokkens;
  std::string GetValue(const std::string& name) const;
  void SetValue(const std::string& name, const std::string& value);
};

class AnalyticsManager : public engine::Behaviour {
  ENGINE_COMPONENT(AnalyticsManager, engine::Behaviour)

 public:
  static inline engine::Ref<AnalyticsManager> Instance;
  AdjustCustomEvents AdjustEvents;
  bool UsingAdjustEvents = false;
  int ISGDPRAPPLIES = 0;
  char ISPERSONALIZEDADS = '\0';

  void Awake() override;
  void Start() override;
  void OnApplicationQuit() override;

  static bool LevelStartEventIsSent();
  static bool GameAnalyticsStarted();
  void SendLevelStart(int levelno, const std::string& LevelType);
  void SendLevelEnd(MissionOverValue value, const std::string& LevelType);
  void ResetLevelEventValues();
  void GameStartEvent();
  void SendAdsEvent(AdsType type, AdsCall call);
  void SendNativeAdsEvent(AdsType type, AdsCall call);
  void SendRewardedVideoEvent(const std::string& network, const std::string& placement);
  void SendErrorsEvent(const std::string& error);
  void PaidEventAdmob(std::int64_t valueMicros, AdFormat format);
  void TrackAdjustEvents(const std::string& EventName);

  static std::string AdFormatValue(AdFormat format);
  static std::string GetValue(MissionOverValue value);
  // Micros to currency units, in single precision as attribution books it.
  static float MicrosToRevenue(std::int64_t micros);

  // Consent reporting, once per install, from the launch's completion step.
  void ConsentCallBack();
  void FirebaseConsentEvent();
  void AdjustConsentEvent();
  void SetConsentParameters(int gdprApplies, char personalized);
};
