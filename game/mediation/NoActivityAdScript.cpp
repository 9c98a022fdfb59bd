#include "game/mediation/NoActivityAdScript.h"

#include "game/mediation/AdsManager.h"
#include "game/mediation/CustomAdsScript.h"
#include "game/mediation/PluginsInitializerScript.h"
#include "game/mediation/Print.h"
#include "game/mediation/SDKManager.h"

using namespace engine;

namespace {
AdsManager* Ads() {
  SDKManager* sdk = SDKManager::Instance.get();
  return sdk ? sdk->adsManager.get() : nullptr;
}

// Real seconds of the loading card before a periodic ad, and the game time after it.
constexpr float kLoadingCardSeconds = 2.0f;
constexpr float kAfterAdSeconds = 2.0f;
constexpr float kLoadingTimeScale = 0.01f;
}  // namespace

void NoActivityAdScript::Update() {
  SDKManager* sdk = SDKManager::Instance.get();
  PluginsInitializerScript* plugins = sdk ? sdk->pluginsInitializerScript.get() : nullptr;
  if (!plugins || plugins->AllSDKInitialized != InitializationProcess::Successfull) return;
  const double idleLimit = CustomAdsScript::GetRemoteValue(CustomAdsScript::NoActiveAd).DoubleValue();
  if (idleLimit < 0) {
    enabled = false;
    return;
  }
  if (Input::anyKey() || Input::GetAxis("Mouse X") != 0.0f || Input::GetAxis("Mouse Y") != 0.0f) {
    ResetIdleState();
    return;
  }
  _idleTime += Time::deltaTime();
  if (_idleTime >= idleLimit && !_isIdle) {
    Print::Message({"Ads Call", "showing no activity ad here"});
    if (AdsManager* ads = Ads()) ads->ShowIntersitial();
    _isIdle = true;
  }
}

void RandomAdsScript::Start() {
  DontShowRandomAd = false;
  ArmTimer();
}

void RandomAdsScript::ArmTimer() {
  ShowAdsAfter = CustomAdsScript::GetRemoteValue(CustomAdsScript::RandomAdsTime).DoubleValue();
  tempTime = ShowAdsAfter;
  StartTimer = ShowAdsAfter != -1.0;
}

void RandomAdsScript::Update() {
  if (!StartTimer) return;
  tempTime -= Time::deltaTime();
  if (tempTime > 0) return;
  StartTimer = false;
  if (DontShowRandomAd) {
    ArmTimer();
  } else {
    StartCoroutine(AdRoutine());
  }
}

Routine RandomAdsScript::AdRoutine() {
  ++adsRun;
  Time::SetTimeScale(kLoadingTimeScale);
  if (GameObject* card = LoadingImage.get()) card->SetActive(true);
  co_await WaitForSecondsRealtime{kLoadingCardSeconds};
  if (GameObject* card = LoadingImage.get()) card->SetActive(false);
  if (auto* ads = CustomAdsScript::Instance.get())
    ads->ShowIntersitial(InterstitialType::Admob, false, true);
  Time::SetTimeScale(1.0f);
  co_await WaitForSeconds{kAfterAdSeconds};
  ArmTimer();
}

void BannerHandlerScript::OnEnable() {
  Print::Message({"Banner Call Tag", "Calling From", gameObject()->name, "Value",
                  toSetBanner ? "True" : "False"});
  if (auto* ads = CustomAdsScript::Instance.get())
    ads->SetBannerState(toSetBanner, BannerPos);
}

void SquareBannerHandler::OnEnable() {
  auto* ads = CustomAdsScript::Instance.get();
  if (!ads) return;
  if (OnPickUp) {
    ads->ShowBanner(BannerType::Both, BannerPosition::TopCenter, false);
  } else {
    ads->ShowBanner(BannerType::SqaureBanner, BannerPosition::TopCenter, true);
  }
}

void SquareBannerHandler::OnDisable() {
  auto* ads = CustomAdsScript::Instance.get();
  if (ads && OnPickUp) ads->ShowBanner(BannerType::SimpleBanner, BannerPosition::TopCenter, true);
}
