#pragma once
// The only code that talks to the mobile ads SDK: it holds the ads of the five formats, loads,
// shows, hides and destroys them, and hands every SDK event (which arrives on the SDK's own
// thread) to the main-thread queue before anything reads it.
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "game/mediation/AdTypes.h"
#include "platform/mobile_ads/MobileAds.h"

class AdmobEventListener;
class AdsManager;

// The events a loaded full-screen ad raises on the SDK's thread, queued to the main thread.
void SubscribeInterstitial(mobile_ads::InterstitialAd& ad);
void SubscribeRewarded(mobile_ads::RewardedAd& ad);
void SubscribeAppOpen(mobile_ads::AppOpenAd& ad);

class AdMobAds : public engine::Behaviour {
  ENGINE_COMPONENT(AdMobAds, engine::Behaviour)

 public:
  // The SDK's banner positions.
  static constexpr int kTop = 0;
  static constexpr int kBottom = 1;
  // An app-open ad older than this is stale (real seconds).
  static constexpr double kAppOpenLifetime = 4.0 * 3600.0;

  engine::Ref<AdmobEventListener> admobEventListener;
  std::string AdmobAppId, AdmobAppOpenId, AdmobNativeAdsId, AdmobBannerId, AdmobSquareBannerId,
      AdmobInterstitialId, AdmobRewardedId;

  std::shared_ptr<mobile_ads::BannerView> bannerView, sqaurebannerView;
  int simplebanneradposition = kBottom, sqaurebanneradposition = kTop;
  std::shared_ptr<mobile_ads::InterstitialAd> interstitial;
  std::shared_ptr<mobile_ads::RewardedAd> rewardBasedVideo;
  std::shared_ptr<mobile_ads::AppOpenAd> request_appOpenAd;
  bool isShowingAd = false;
  // When the current app-open ad was loaded, in the device's real time (seconds).
  double loadTime = 0.0;
  static inline bool SimpleBannerIsShowing = false;
  static inline bool SqaureBannerIsShowing = false;

  void Awake() override;
  // Coming back to the game from another app.
  void OnApplicationPause(bool paused) override;

  void InitializeAdmob();
  void SetAdIDs();
  void RequestBanners();
  void RequestSqaureBanners();
  void RequestInterstitial();
  void RequestRewardBasedVideo();
  void LoadOpenAd();

  void ShowBanner(int position);
  void ShowSquareBanner(int position);
  void HideBanner();
  void HideSquareBanner();
  void ShowInterstitial();
  void ShowRewardBasedVideo();
  void ShowOpenAd();

  bool IsInterstitialLoaded() const { return interstitial && interstitial->CanShowAd(); }
  bool IsVideoLoaded() const { return rewardBasedVideo && rewardBasedVideo->CanShowAd(); }
  bool IsBannerLoaded() const { return static_cast<bool>(bannerView); }
  bool IsSqaureBannerLoaded() const { return static_cast<bool>(sqaurebannerView); }
  bool IsAdAvailable() const;

  void DestroyBanner();
  void DetroySqaureBanner();
  void DestroyIntersitial();
  void DestroyRewardedAd();
  void DestroyAppOpenAd();

  static double Now();
  static AdsManager* Record();

 private:
  bool SdkStarted() const;
  // Review switch or the low-memory gate: nothing is shown.
  static bool ShowsHeldBack();
  void SubscribeBanner(mobile_ads::BannerView& view, bool square);
  struct BannerSlot;
  void ShowBannerIn(const BannerSlot& slot, int position);
};
