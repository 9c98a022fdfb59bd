#include "game/mediation/PluginsInitializerScript.h"

#include "game/mediation/AdMobAds.h"
#include "game/mediation/AdsManager.h"
#include "game/mediation/CustomAdsScript.h"
#include "game/mediation/Print.h"
#include "game/mediation/SDKManager.h"

using namespace engine;

Routine PluginsInitializerScript::StartInitializingPlugins() {
  AllSDKInitialized = InitializationProcess::InProgress;
  Print::Message({"SDK Initialization", "Initializing......."});
  co_await WaitForSeconds{1.0f};
  co_await WaitForSeconds{1.0f};  // remote configuration
  co_await WaitForSeconds{1.0f};  // consent
  InitialzeAdmob();
  co_await WaitForSeconds{1.0f};
  co_await WaitForSeconds{1.0f};  // game analytics
  co_await WaitForSeconds{1.0f};  // attribution
  AllSDKInitialized = InitializationProcess::Successfull;
  StartCoroutine(CheckSDKStatusToProceed());
}

void PluginsInitializerScript::InitialzeAdmob() {
  SDKManager* sdk = SDKManager::Instance.get();
  if (sdk && !sdk->IsDeviceValid()) {
    AdmobIsInitialized = InitializationProcess::Failed;
    return;
  }
  AdsManager* ads = sdk ? sdk->adsManager.get() : nullptr;
  if (AdMobAds* admob = ads ? ads->AdmobManager.get() : nullptr) admob->InitializeAdmob();
}

Routine PluginsInitializerScript::CheckSDKStatusToProceed() {
  if (AllSDKInitialized != InitializationProcess::Successfull) co_return;
  SDKManager* sdk = SDKManager::Instance.get();
  if (sdk) sdk->StartCheckingInternetConnection = true;
  if (sdk) sdk->AppOpenForMainMenu(CustomAdsScript::SeassionNumber() > 1);
  if (auto* ads = CustomAdsScript::Instance.get()) ads->ResetTimerOnStartAdTime();
  Print::Message({"SDK Initialization", "All Plugins", "Successfull"});
}
