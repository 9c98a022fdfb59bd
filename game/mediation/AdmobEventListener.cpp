/*
 * Turns each ad event, already on the main thread, into a write to the shared AdsManager state and
 * then into the next step for that format. A successful load stores the ad, subscribes to its
 * events and marks it Loaded; a failed load marks it Failed and queues a delayed retry. Closing a
 * full-screen ad puts the state back to None and requests the next ad at once. Delayed work goes
 * through Invoke by operation name, and AdMobAds does the actual requesting. Rewards take a longer
 * path: the earned event sets a flag that the close reads, and the payout follows after a short
 * delay.
 */
#include "game/mediation/AdmobEventListener.h"

#include <algorithm>
#include <cmath>

#include "game/mediation/AdMobAds.h"
#include "game/mediation/AdsManager.h"
#include "game/mediation/CustomAdsScript.h"
#include "game/mediation/MediationSeams.h"
#include "game/mediation/PluginsInitializerScript.h"
#include "game/mediation/Print.h"
#include "game/mediation/SDKManager.h"

using namespace engine;
namespace ma = mobile_ads;

namespace {
constexpr int kMaxRetryExponent = 6;  // 64 s
constexpr float kAppOpenAfterStart = 0.5f;
// Shorter than kAdShowingClears, so a payout runs before the flag clear that the same reward event
// queued.
constexpr float kRewardDelay = 0.5f;
constexpr float kAdShowingClears = 1.0f;

// The member pointer lets one helper write whichever format's state is passed. With no record the
// write is dropped, and the caller's retry or reload still goes ahead.
void SetState(AdCallBack AdsManager::*field, AdCallBack value) {
  if (AdsManager* record = AdMobAds::Record()) record->*field = value;
}

std::string Describe(const ma::LoadAdError& e) {
  return Print::Join({e.GetMessage(), "Response", e.GetResponseInfo().ToString(), "Code",
                      std::to_string(e.GetCode())});
}
}  // namespace

// These strings are the names that Invoke and Retry pass later, so renaming an operation means
// changing both places.
void AdmobEventListener::DeclareOperations(OperationBuilder<AdmobEventListener>& ops) {
  ops.Add("RequestBanners", &AdmobEventListener::RequestBanners);
  ops.Add("RequestSqaureBanners", &AdmobEventListener::RequestSqaureBanners);
  ops.Add("RequestInterstitial", &AdmobEventListener::RequestInterstitial);
  ops.Add("RequestRewardBasedVideo", &AdmobEventListener::RequestRewardBasedVideo);
  ops.Add("LoadOpenAd", &AdmobEventListener::LoadOpenAd);
  ops.Add("GiveReward", &AdmobEventListener::GiveReward);
  ops.Add("DisableAdsShowingBool", &AdmobEventListener::DisableAdsShowingBool);
}

// The first instance to wake stays the active one; a later one does not replace it while that
// reference holds.
void AdmobEventListener::Awake() {
  if (!active_) active_ = this;
}

// The cap is applied to the exponent, before the power is taken, so a long run of failures cannot
// inflate the delay: attempt 3 gives 8 s, and attempt 9 is treated as 6 and gives 64 s.
float AdmobEventListener::RetryDelay(int attempt) {
  return std::pow(2.0f, static_cast<float>(std::min(kMaxRetryExponent, attempt)));
}

// The count goes up before the delay is worked out, so a first failure waits 2 s and not 1 s. The
// caller passes its own format's counter, while loadFailures adds up all formats.
void AdmobEventListener::Retry(int& attempt, const char* operation) {
  ++attempt;
  ++loadFailures;
  Invoke(operation, RetryDelay(attempt));
}

void AdmobEventListener::RequestBanners() {
  if (adMob) adMob->RequestBanners();
}
void AdmobEventListener::RequestSqaureBanners() {
  if (adMob) adMob->RequestSqaureBanners();
}
void AdmobEventListener::RequestInterstitial() {
  if (adMob) adMob->RequestInterstitial();
}
void AdmobEventListener::RequestRewardBasedVideo() {
  if (adMob) adMob->RequestRewardBasedVideo();
}
void AdmobEventListener::LoadOpenAd() {
  if (adMob) adMob->LoadOpenAd();
}
void AdmobEventListener::DisableAdsShowingBool() {
  SDKManager::IsAdShowing = false;
}

// The app-open load is queued even when the initializer cannot be reached; only the status write
// depends on it.
void AdmobEventListener::OnAdmobInitialized() {
  SDKManager* sdk = SDKManager::Instance.get();
  if (PluginsInitializerScript* p = sdk ? sdk->pluginsInitializerScript.get() : nullptr)
    p->AdmobIsInitialized = InitializationProcess::Successfull;
  Invoke("LoadOpenAd", kAppOpenAfterStart);
}

// --- banners ---

void AdmobEventListener::OnBannerLoaded(bool square) {
  if (!adMob) return;
  if (square) {
    SetState(&AdsManager::AdmobSquareBannerCallBack, AdCallBack::Loaded);
    Print::Message({"Ads Server CallBack", "Admob Sqaure Banner Loaded event received"});
    // A freshly loaded banner stays hidden until something asks to show it. The showing flag is
    // cleared along with it so that flag and view agree.
    if (adMob->sqaurebannerView) adMob->sqaurebannerView->Hide();
    AdMobAds::SqaureBannerIsShowing = false;
  } else {
    Print::Message({"Ads Server CallBack", "Admob Banner Loaded event received"});
    SetState(&AdsManager::AdmobBannerCallBack, AdCallBack::Loaded);
    if (adMob->bannerView) adMob->bannerView->Hide();
    AdMobAds::SimpleBannerIsShowing = false;
  }
}

// Each banner kind has its own counter and so backs off on its own: the square one can be waiting
// 8 s after its third failure while the simple one waits 2 s after its first.
void AdmobEventListener::OnBannerLoadFailed(bool square, const ma::LoadAdError& error) {
  if (square) {
    SetState(&AdsManager::AdmobSquareBannerCallBack, AdCallBack::Failed);
    Retry(sqaurebannerRetryAttempt, "RequestSqaureBanners");
  } else {
    SetState(&AdsManager::AdmobBannerCallBack, AdCallBack::Failed);
    Retry(bannerRetryAttempt, "RequestBanners");
  }
  // The log comes last: reading a damaged error must not cost the state or the retry.
  Print::Message(
      {"Ads Server CallBack",
       square ? "Admob Sqaure Banner Low Failed To Load" : "Admob Banner Low Failed To Load",
       Describe(error)});
}

// --- interstitial ---

void AdmobEventListener::OnInterstitialLoaded(std::shared_ptr<ma::InterstitialAd> ad) {
  // Without an owner or an ad nothing is recorded, so the state never says Loaded for an ad that
  // nobody holds.
  if (!adMob || !ad) return;
  adMob->interstitial = ad;
  SubscribeInterstitial(*ad);
  SetState(&AdsManager::AdmobIntersitialCallBack, AdCallBack::Loaded);
  Print::Message({"Ads Server CallBack", "Admob Interstitial Loaded event received"});
}

void AdmobEventListener::OnInterstitialLoadFailed(const ma::LoadAdError& error) {
  SetState(&AdsManager::AdmobIntersitialCallBack, AdCallBack::Failed);
  Retry(interstitialRetryAttempt, "RequestInterstitial");
  Print::Message({"Ads Server CallBack", "Admob Interstitial Low Failed To Load", Describe(error)});
}

// The state leaves Loaded before the reload is requested, so the record no longer describes the
// used ad when the new request starts.
void AdmobEventListener::OnInterstitialClosed() {
  Print::Message({"Ads Server CallBack", "Admob Interstitial Closed event received"});
  Invoke("DisableAdsShowingBool", kAdShowingClears);
  SetState(&AdsManager::AdmobIntersitialCallBack, AdCallBack::None);
  RequestInterstitial();
}

// A refused show is wound up like a close: the showing flag still has to be cleared and the ad
// replaced. The reload is immediate and leaves the load retry counter alone.
void AdmobEventListener::OnInterstitialFailedToShow(const ma::AdError& error) {
  ++showFailures;
  Invoke("DisableAdsShowingBool", kAdShowingClears);
  SetState(&AdsManager::AdmobIntersitialCallBack, AdCallBack::None);
  RequestInterstitial();
  Print::Message({"Ads Server CallBack", "Admob Interstitial Failed To Opened event received",
                  error.GetMessage(), "Code", std::to_string(error.GetCode())});
}

// --- rewarded ---

void AdmobEventListener::OnRewardedLoaded(std::shared_ptr<ma::RewardedAd> ad) {
  if (!adMob || !ad) return;
  adMob->rewardBasedVideo = ad;
  SubscribeRewarded(*ad);
  SetState(&AdsManager::AdmobRewardedCallBack, AdCallBack::Loaded);
  Print::Message({"Ads Server CallBack", "Admob Rewarded Video Loaded event received"});
}

void AdmobEventListener::OnRewardedLoadFailed(const ma::LoadAdError& error) {
  SetState(&AdsManager::AdmobRewardedCallBack, AdCallBack::Failed);
  Retry(rewardedRetryAttempt, "RequestRewardBasedVideo");
  Print::Message({"Ads Server CallBack",
                  "Admob Rewarded Video Low FailedToLoad event received with message",
                  Describe(error)});
}

void AdmobEventListener::OnRewardedClosed() {
  // A video closed (or never shown) without its reward pays nobody: its listeners go now, or
  // the next completed video would also pay the placement the player walked away from.
  if (!rewardEarnedForShownVideo_)
    if (AdsManager* record = AdMobAds::Record()) record->DropRewardListeners();
  // The flag belongs to one video, so it is reset for the next. With a reward at 0 s and a close
  // at 0.2 s, the listeners survive the close and GiveReward pays them at 0.5 s.
  rewardEarnedForShownVideo_ = false;
  SetState(&AdsManager::AdmobRewardedCallBack, AdCallBack::None);
  RequestRewardBasedVideo();
  Print::Message({"Ads Server CallBack", "Admob Rewarded Video Closed event received"});
  Invoke("DisableAdsShowingBool", kAdShowingClears);
}

void AdmobEventListener::OnUserEarnedReward(const ma::Reward& reward) {
  rewardEarnedForShownVideo_ = true;
  char amount[32];
  // %g drops trailing zeros, so an amount of 10.0 is logged as 10.
  std::snprintf(amount, sizeof amount, "%g", reward.Amount);
  Print::Message({"Ads Server CallBack", "Admob Rewarded Video Rewarded event received for ",
                  amount, reward.Type});
  Invoke("GiveReward", kRewardDelay);
  Invoke("DisableAdsShowingBool", kAdShowingClears);
}

void AdmobEventListener::GiveReward() {
  if (auto* ads = CustomAdsScript::Instance.get()) ads->ResetAdTimer();
  AdsManager* record = AdMobAds::Record();
  std::vector<std::function<void()>> listeners;
  // Swapping empties the shared list before any listener runs. Each listener is therefore paid
  // once, and one that starts another video adds to a fresh list, not to the one being walked.
  if (record) listeners.swap(record->VideoRewardCallBack);
  // Counts payouts, not listeners: three listeners on one video add 1.
  if (!listeners.empty()) ++rewardsGiven;
  // An exception ends the loop and is reported as an error event; the rewarded event below is
  // still sent.
  try {
    for (auto& listener : listeners)
      if (listener) listener();
  } catch (const std::exception& e) {
    MediationEvents::Get().SendErrorsEvent(std::string("GiveReward_Admob : ") + e.what());
  }
  // The text that ShowRewardedVideo stored when the video was requested, or empty when
  // CustomAdsScript is absent.
  const std::string placement =
      CustomAdsScript::Instance ? CustomAdsScript::Instance->EventTextToSend : "";
  MediationEvents::Get().SendRewardedVideoEvent("admob", placement);
}

// --- app-open ---

void AdmobEventListener::OnAppOpenLoaded(std::shared_ptr<ma::AppOpenAd> ad) {
  if (!adMob || !ad) return;
  adMob->request_appOpenAd = ad;
  SubscribeAppOpen(*ad);
  Print::Message({"Ads Server CallBack", "Admob AppOpen Loaded"});
  SetState(&AdsManager::AppOpenCallBack, AdCallBack::Loaded);
  // Starts the ad's age. Measured against kAppOpenLifetime, 14400 s, an ad loaded at 1000 s is
  // stale past 15400 s.
  adMob->loadTime = AdMobAds::Now();
}

// A null error means the load gave neither an ad nor a reason. It is marked Failed and retried
// like any other failure, and only the log differs.
void AdmobEventListener::OnAppOpenLoadFailed(const ma::LoadAdError* error) {
  SetState(&AdsManager::AppOpenCallBack, AdCallBack::Failed);
  Retry(appopenRetryAttempt, "LoadOpenAd");
  if (!error) {
    Print::Message({"Ads Server CallBack", "Admob AppOpen ad is null"});
  } else {
    Print::Message({"Ads Server CallBack", "Admob AppOpen error is not null", error->GetMessage()});
  }
}

void AdmobEventListener::OnAppOpenOpened() {
  Print::Message({"Ads Server CallBack", "Admob AppOpen Displayed"});
  if (adMob) adMob->isShowingAd = true;
}

// Serves both a normal close and a failure to present; the failed argument changes only the log.
// The used ad is released and isShowingAd cleared before LoadOpenAd, so the new request does not
// find the old ad still held or showing.
void AdmobEventListener::OnAppOpenClosed(bool failed, const ma::AdError* error) {
  SetState(&AdsManager::AppOpenCallBack, AdCallBack::None);
  if (adMob) {
    adMob->request_appOpenAd.reset();
    adMob->isShowingAd = false;
  }
  LoadOpenAd();
  if (failed) {
    Print::Message({"Ads Server CallBack", "Admob AppOpen Failed to present the ad",
                    error ? error->GetMessage() : ""});
  } else {
    Print::Message({"Ads Server CallBack", "Admob AppOpen Closed"});
  }
}

// Revenue of every format is forwarded; only app-open is also logged, with the value as received
// and not converted to currency units.
void AdmobEventListener::OnPaid(const ma::AdValue& value, AdFormat format) {
  MediationEvents::Get().PaidEventAdmob(value.Value(), format);
  if (format == AdFormat::AppOpen)
    Print::Message({"Ads Server CallBack", "Admob AppOpen Received paid event.",
                    value.CurrencyCode(), std::to_string(value.Value())});
}
