/*
 * Runs a repeating countdown that ends in a loading card and an interstitial. ArmTimer reads the
 * period afresh for each round, Update counts it down, and AdRoutine shows the ad and arms the
 * next round. StartTimer stays false while the routine runs, so two rounds cannot overlap.
 */
#include "game/mediation/RandomAdsScript.h"

#include "game/mediation/CustomAdsScript.h"

using namespace engine;

namespace {
// Real seconds of the loading card before a periodic ad, and the game time after it.
constexpr float kLoadingCardSeconds = 2.0f;
constexpr float kAfterAdSeconds = 2.0f;
constexpr float kLoadingTimeScale = 0.01f;
}  // namespace

void RandomAdsScript::Start() {
  // The flag is static and would otherwise carry over from an earlier instance.
  DontShowRandomAd = false;
  ArmTimer();
}

void RandomAdsScript::ArmTimer() {
  ShowAdsAfter = CustomAdsScript::GetRemoteValue(CustomAdsScript::RandomAdsTime).DoubleValue();
  tempTime = ShowAdsAfter;
  // Exactly -1 switches the periodic ad off, and Update then returns at once.
  StartTimer = ShowAdsAfter != -1.0;
}

void RandomAdsScript::Update() {
  if (!StartTimer) return;
  tempTime -= Time::deltaTime();
  if (tempTime > 0) return;
  StartTimer = false;
  // A held-back ad is skipped, not postponed: a full new period starts.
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
  // Must be real time: at a time scale of 0.01, two game seconds would last 200 real ones.
  co_await WaitForSecondsRealtime{kLoadingCardSeconds};
  if (GameObject* card = LoadingImage.get()) card->SetActive(false);
  if (auto* ads = CustomAdsScript::Instance.get())
    ads->ShowIntersitial(InterstitialType::Admob, false, true);
  Time::SetTimeScale(1.0f);
  co_await WaitForSeconds{kAfterAdSeconds};
  ArmTimer();
}
