#pragma once
// The SDK's events, on the main thread: the ad state record, reloads after a close, retries
// after a failure with a growing delay, rewards and revenue.
#include <memory>

#include "engine/Engine.h"
#include "game/mediation/AdTypes.h"
#include "platform/mobile_ads/MobileAds.h"

class AdMobAds;

class AdmobEventListener : public engine::Behaviour {
  ENGINE_COMPONENT(AdmobEventListener, engine::Behaviour)

 public:
  engine::Ref<AdMobAds> adMob;
  int appopenRetryAttempt = 0, bannerRetryAttempt = 0, sqaurebannerRetryAttempt = 0,
      interstitialRetryAttempt = 0, rewardedRetryAttempt = 0;
  // Rewards paid out (listeners run) in this run, for summaries.
  int rewardsGiven = 0;
  // Loads that failed and full-screen shows the SDK refused, in this run.
  int loadFailures = 0, showFailures = 0;

  // The one listener of the run: closures queued from the SDK's thread find it here.
  static AdmobEventListener* Active() { return active_.get(); }
  // Seconds before the nth retry of a format: 2, 4, 8 ... then 64 for every later one.
  static float RetryDelay(int attempt);

  static void DeclareOperations(engine::OperationBuilder<AdmobEventListener>& ops);
  void Awake() override;

  void RequestBanners();
  void RequestSqaureBanners();
  void RequestInterstitial();
  void RequestRewardBasedVideo();
  void LoadOpenAd();
  void GiveReward();
  void DisableAdsShowingBool();

  // Main-thread halves of the SDK's events.
  void OnAdmobInitialized();
  void OnBannerLoaded(bool square);
  void OnBannerLoadFailed(bool square, const mobile_ads::LoadAdError& error);
  void OnInterstitialLoaded(std::shared_ptr<mobile_ads::InterstitialAd> ad);
  void OnInterstitialLoadFailed(const mobile_ads::LoadAdError& error);
  void OnInterstitialClosed();
  void OnInterstitialFailedToShow(const mobile_ads::AdError& error);
  void OnRewardedLoaded(std::shared_ptr<mobile_ads::RewardedAd> ad);
  void OnRewardedLoadFailed(const mobile_ads::LoadAdError& error);
  void OnRewardedClosed();
  void OnUserEarnedReward(const mobile_ads::Reward& reward);
  void OnAppOpenLoaded(std::shared_ptr<mobile_ads::AppOpenAd> ad);
  void OnAppOpenLoadFailed(const mobile_ads::LoadAdError* error);
  void OnAppOpenOpened();
  void OnAppOpenClosed(bool failed, const mobile_ads::AdError* error);
  void OnPaid(const mobile_ads::AdValue& value, AdFormat format);

 private:
  static inline engine::Ref<AdmobEventListener> active_;
  void Retry(int& attempt, const char* operation);
  // A reward event came for the video on screen; its close keeps the listeners for GiveReward.
  bool rewardEarnedForShownVideo_ = false;
};
