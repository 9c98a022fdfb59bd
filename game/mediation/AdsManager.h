#pragma once
// The ad state record every part of the package reads, the banner settings, the listeners of
// the next rewarded video, and the last gate before a show: the remote review switch.
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/mediation/AdTypes.h"
#include "platform/mobile_ads/MobileAds.h"

class AdMobAds;

class AdsManager : public engine::Behaviour {
  ENGINE_COMPONENT(AdsManager, engine::Behaviour)

 public:
  AdCallBack AppOpenCallBack = AdCallBack::None;
  AdCallBack AdmobBannerCallBack = AdCallBack::None;
  AdCallBack AdmobSquareBannerCallBack = AdCallBack::None;
  AdCallBack AdmobIntersitialCallBack = AdCallBack::None;
  AdCallBack AdmobRewardedCallBack = AdCallBack::None;
  AdCallBack CurrentRequestInProcess = AdCallBack::None;

  engine::Ref<AdMobAds> AdmobManager;
  mobile_ads::ScreenOrientation AppOpenScreenOrientation = mobile_ads::ScreenOrientation::Landscape;
  BannerSize SimpleBannerSize = BannerSize::Adaptive;
  bool UseSimpleBannerFixedPosition = false;
  engine::Vector2 SimpleBannerPosition{0, 0};
  bool UseSqaureBannerFixPosition = false;
  engine::Vector2 SqaureBannerPosition{0, 0};
  // The reward listeners of the rewarded video about to be shown, in the order added.
  std::vector<std::function<void()>> VideoRewardCallBack;

  void ShowAppOpen();
  void ShowBanner(BannerType bannerType, BannerPosition adPosition,
                  bool BannerOnBottomAndSqaureBannerOnTop);
  void ShowIntersitial();
  void ShowAdmobIntersitial();
  void ShowIntersitialWithoutEffectingTimer();
  void ShowAdmobIntersitialWithoutEffectingTimer();
  void ShowRewardedVideo(const std::string& EventTextToSend, std::function<void()> RewardCallBack);
  void ShowNativeAd(int ID, engine::Transform* parent);
  void HideNativeAd(int ID);

  // The viewer closed the video without earning it: its listeners go with it.
  void DropRewardListeners() { VideoRewardCallBack.clear(); }

 private:
  // True when the remote review switch holds every ad back (only with the package there).
  static bool UnderReview();
};
