/*
 * Gives the package one object to call for analytics, with most calls handed straight to
 * MediationEvents, which holds the level state. Native ad events and the consent report are
 * handled here instead. Consent values are stored by SetConsentParameters and sent later by
 * ConsentCallBack, so they must be set before it runs. Awake registers the first instance and
 * Start removes the others.
 */
#include "game/mediation/AnalyticsManager.h"

#include "game/mediation/MediationSeams.h"
#include "game/mediation/PluginsInitializerScript.h"
#include "game/mediation/Print.h"
#include "game/mediation/SDKManager.h"
#include "game/profile/PrefsKeys.h"
#include "platform/analytics/EventLog.h"

using namespace engine;

namespace {
constexpr const char* kConsentSent = prefs_keys::ConsentWasGatheredAndSent;
}

// The first entry with the name wins, and an unknown name gives "N/A", not an empty token.
std::string AdjustCustomEvents::GetValue(const std::string& name) const {
  for (const Events& e : EventsNameAndTokkens)
    if (e.EventName == name) return e.TokkenID;
  return "N/A";
}

// Replaces the first match only; a name that is not in the list is ignored, not added.
void AdjustCustomEvents::SetValue(const std::string& name, const std::string& value) {
  for (Events& e : EventsNameAndTokkens)
    if (e.EventName == name) {
      e = Events{name, value};
      return;
    }
}

void AnalyticsManager::Awake() {
  // Registered as soon as it exists, so the package's first calls already find it.
  if (!Instance) Instance = this;
}

void AnalyticsManager::Start() {
  MediationEvents::Get().LevelStartEventIsSent = false;
  // A second copy removes its whole game object, so anything else attached to that object goes
  // with it.
  if (Instance.get() != this) Object::Destroy(gameObject());
}

void AnalyticsManager::OnApplicationQuit() {
  // Quitting in the middle of a level reports it as left. The check prevents an end event for a
  // level whose start was not sent.
  if (LevelStartEventIsSent()) SendLevelEnd(MissionOverValue::leave, "normal");
}

bool AnalyticsManager::LevelStartEventIsSent() {
  return MediationEvents::Get().LevelStartEventIsSent;
}

bool AnalyticsManager::GameAnalyticsStarted() {
  SDKManager* sdk = SDKManager::Instance.get();
  PluginsInitializerScript* p = sdk ? sdk->pluginsInitializerScript.get() : nullptr;
  // The initializer's status decides when it can be reached; otherwise the analytics SDK is asked
  // directly.
  return p ? p->GameAnalyticsInitialization == InitializationProcess::Successfull
           : analytics::game_analytics::initialized();
}

void AnalyticsManager::SendLevelStart(int levelno, const std::string& LevelType) {
  MediationEvents::Get().SendLevelStart(levelno, LevelType);
}
void AnalyticsManager::SendLevelEnd(MissionOverValue value, const std::string& LevelType) {
  MediationEvents::Get().SendLevelEnd(value, LevelType);
}
void AnalyticsManager::ResetLevelEventValues() {
  MediationEvents::Get().ResetLevelEventValues();
}
void AnalyticsManager::GameStartEvent() {
  MediationEvents::Get().GameStartEvent();
}
void AnalyticsManager::SendAdsEvent(AdsType type, AdsCall call) {
  MediationEvents::Get().SendAdsEvent(type, call);
}
void AnalyticsManager::SendNativeAdsEvent(AdsType type, AdsCall call) {
  // Only impressions are sent: a ShowCall, or any event before analytics has started, is dropped
  // and not kept for later.
  if (call != AdsCall::Impression || !GameAnalyticsStarted()) return;
  namespace ga = analytics::game_analytics;
  ga::NewAdEvent(ga::AdAction::Show, ga::AdType::Undefined,
                 type == AdsType::Mediation ? "max" : "admob", "nativeads");
}
void AnalyticsManager::SendRewardedVideoEvent(const std::string& network,
                                              const std::string& placement) {
  MediationEvents::Get().SendRewardedVideoEvent(network, placement);
}
void AnalyticsManager::SendErrorsEvent(const std::string& error) {
  MediationEvents::Get().SendErrorsEvent(error);
}
void AnalyticsManager::PaidEventAdmob(std::int64_t valueMicros, AdFormat format) {
  MediationEvents::Get().PaidEventAdmob(valueMicros, format);
}
void AnalyticsManager::TrackAdjustEvents(const std::string& EventName) {
  MediationEvents::Get().TrackAdjustEvents(EventName);
}

// The names are indexed by the enum's number, so their order must follow AdFormat: 4 gives
// "Rewarded", while 6 or -1 falls outside the table and gives "null". A new format needs a new
// name and a higher bound.
std::string AnalyticsManager::AdFormatValue(AdFormat format) {
  static const char* const kNames[] = {"AppOpen",      "Banner",   "SqaureBanner",
                                       "Interstitial", "Rewarded", "NativeAd"};
  const int i = static_cast<int>(format);
  return i >= 0 && i < 6 ? kNames[i] : "null";
}

// Lower-case "win", unlike ToString in AdTypes.h, which gives "Win"; the two are not
// interchangeable. Values other than Win and lose come out as "leave".
std::string AnalyticsManager::GetValue(MissionOverValue value) {
  return value == MissionOverValue::Win    ? "win"
         : value == MissionOverValue::lose ? "lose"
                                           : "leave";
}

// 2500000 micros become 2.5. A float holds whole numbers exactly only up to 16777216, so amounts
// above about 16.78 units may be rounded.
float AnalyticsManager::MicrosToRevenue(std::int64_t micros) {
  return static_cast<float>(micros) / 1000000.0f;
}

void AnalyticsManager::SetConsentParameters(int gdprApplies, char personalized) {
  ISGDPRAPPLIES = gdprApplies;
  ISPERSONALIZEDADS = personalized;
}

void AnalyticsManager::ConsentCallBack() {
  SDKManager* sdk = SDKManager::Instance.get();
  PluginsInitializerScript* p = sdk ? sdk->pluginsInitializerScript.get() : nullptr;
  // Leaves without marking consent as sent, so a later call can still report it once the consent
  // step has succeeded.
  if (!p || p->GDPRInitialization != InitializationProcess::Successfull) return;
  const int sent = PlayerPrefs::GetInt(kConsentSent, 0);
  Print::Message({"SDK Initialization", kConsentSent, std::to_string(sent)});
  if (sent != 0) return;
  FirebaseConsentEvent();
  AdjustConsentEvent();
  // Written after both reports have been made, so the mark is not stored ahead of them. From then
  // on every call stops at the check above.
  PlayerPrefs::SetInt(kConsentSent, 1);
  // A personalization value that was never set is a null character, so it is logged as 0.
  Print::Message({"SDK Initialization", "Consent Has Been Sent", "ISGDPRAPPLIES",
                  std::to_string(ISGDPRAPPLIES), "ISPERSONALIZEDADS",
                  std::string(1, ISPERSONALIZEDADS ? ISPERSONALIZEDADS : '0')});
}

// One answer covers both consent arguments. Only the character '1' grants; '0' and the unset null
// character both refuse.
void AnalyticsManager::FirebaseConsentEvent() {
  const bool granted = ISPERSONALIZEDADS == '1';
  analytics::firebase_analytics::SetConsent(granted, granted);
}

// The options travel as text: with ISGDPRAPPLIES 1 and personalization '0', "eea" is "1" and both
// ad options are "0". Personalization and user data share one answer, as in the Firebase report.
void AnalyticsManager::AdjustConsentEvent() {
  analytics::adjust::ThirdPartySharing sharing;
  const std::string personal = ISPERSONALIZEDADS == '1' ? "1" : "0";
  sharing.AddGranularOption("google_dma", "eea", std::to_string(ISGDPRAPPLIES));
  sharing.AddGranularOption("google_dma", "ad_personalization", personal);
  sharing.AddGranularOption("google_dma", "ad_user_data", personal);
  analytics::adjust::TrackThirdPartySharing(sharing);
}
