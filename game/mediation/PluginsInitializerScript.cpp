/*
 * Starts the services one after another on a timed schedule and publishes their progress through
 * state fields that other scripts poll. LoadingScript follows AllSDKInitialized, and SDKManager
 * holds its first ad requests until AdmobIsInitialized is settled. The steps are spaced by time
 * and do not wait for each other's result. When the last one has run, CheckSDKStatusToProceed
 * releases the parts that depend on the launch.
 */
#include "game/mediation/PluginsInitializerScript.h"

#include "game/mediation/AdMobAds.h"
#include "game/mediation/AdsManager.h"
#include "game/mediation/AnalyticsManager.h"
#include "game/mediation/CustomAdsScript.h"
#include "game/mediation/FirebaseManager.h"
#include "game/mediation/GDPRConsentHandler.h"
#include "game/mediation/LoadingScript.h"
#include "game/mediation/Print.h"
#include "game/mediation/SDKManager.h"
#include "platform/analytics/EventLog.h"

using namespace engine;

// The six waits use game time, so the sequence takes about 6 s at time scale 1 and stands still at
// 0.
Routine PluginsInitializerScript::StartInitializingPlugins() {
  AllSDKInitialized = InitializationProcess::InProgress;
  Print::Message({"SDK Initialization", "Initializing......."});
  co_await WaitForSeconds{1.0f};
  InitialzeFirebase();
  co_await WaitForSeconds{1.0f};
  InitializeGDPR();
  co_await WaitForSeconds{1.0f};
  InitialzeAdmob();
  co_await WaitForSeconds{1.0f};
  InitialzeGameAnalytics();
  co_await WaitForSeconds{1.0f};
  InitialzeAdjust();
  co_await WaitForSeconds{1.0f};
  // Says that the sequence has run to its end; the result of a single service is in its own field,
  // and AdMob may be Failed here.
  AllSDKInitialized = InitializationProcess::Successfull;
  StartCoroutine(CheckSDKStatusToProceed());
}

void PluginsInitializerScript::InitialzeFirebase() {
  if (FirebaseManager* f = firebaseManager.get()) f->ConfigFireBase();
}

void PluginsInitializerScript::InitializeGDPR() {
  if (GDPRConsentHandler* g = gDPRConsentHandler.get()) g->StartGDPRConsentInitialization();
}

void PluginsInitializerScript::InitialzeAdmob() {
  SDKManager* sdk = SDKManager::Instance.get();
  if (sdk && !sdk->IsDeviceValid()) {
    // Failed, not None, because SDKManager::StartLoadingAds waits until this field is Successfull
    // or Failed and would otherwise never go on.
    AdmobIsInitialized = InitializationProcess::Failed;
    return;
  }
  AdsManager* ads = sdk ? sdk->adsManager.get() : nullptr;
  if (AdMobAds* admob = ads ? ads->AdmobManager.get() : nullptr) admob->InitializeAdmob();
}

void PluginsInitializerScript::InitialzeGameAnalytics() {
  analytics::game_analytics::Initialize();
  analytics::game_analytics::SubscribeToImpressions();
  GameAnalyticsInitialization = InitializationProcess::Successfull;
}

void PluginsInitializerScript::InitialzeAdjust() {
  SDKManager* sdk = SDKManager::Instance.get();
  // Without an SDKManager the environment is Production; the sandbox needs InTestingMode to be
  // set.
  const auto env = sdk && sdk->InTestingMode ? analytics::adjust::Environment::Sandbox
                                             : analytics::adjust::Environment::Production;
  Print::Message(
      {"SDK Initialization", "Adjust Environment", analytics::adjust::EnvironmentName(env)});
  analytics::adjust::Start({AdjustAppToken, env});
  AdjustInitialization = InitializationProcess::Successfull;
}

// With the loading screen in use it first waits one real second, enough for the bar to fill from
// about 0.3 at its fast rate. The state is then read again, since it is a public field and may
// have changed meanwhile.
Routine PluginsInitializerScript::CheckSDKStatusToProceed() {
  if (LoadingScript* loading = loadingScript.get(); loading && loading->IsUsingLoading)
    co_await WaitForSecondsRealtime{1.0f};
  if (AllSDKInitialized != InitializationProcess::Successfull) co_return;
  SDKManager* sdk = SDKManager::Instance.get();
  if (sdk) sdk->StartCheckingInternetConnection = true;
  // The first session passes false and gets no app-open ad, but the call is still needed because
  // it also schedules MarkAppOpenShown.
  if (sdk) sdk->AppOpenForMainMenu(CustomAdsScript::SeassionNumber() > 1);
  if (auto* ads = CustomAdsScript::Instance.get()) ads->ResetTimerOnStartAdTime();
  if (AnalyticsManager* a = analyticsManager.get()) a->ConsentCallBack();
  Print::Message({"SDK Initialization", "All Plugins", "Successfull"});
}
