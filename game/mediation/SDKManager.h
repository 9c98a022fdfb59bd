#pragma once
// The centre of the ad package: starts it, runs the first load of every ad format one request
// at a time with a time-out each, holds the device gates, and is the door from the display
// policy to the ad network adapter. It lives for the whole run.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/mediation/AdTypes.h"

class AdsManager;
class PluginsInitializerScript;

// The load order of the first sequence (scene data).
struct AdsOrderScriptable {
  std::vector<std::string> AdsCallingOrder = {"AdmobBanner", "AdmobSqaureBanner",
                                              "AdmobIntersitial", "AdmobRewardedVideo"};
};

class SDKManager : public engine::Behaviour {
  ENGINE_COMPONENT(SDKManager, engine::Behaviour)

 public:
  static inline engine::Ref<SDKManager> Instance;
  static inline bool IsAdShowing = false;
  static inline bool AppOpenShownOnMainMenu = false;

  engine::Ref<PluginsInitializerScript> pluginsInitializerScript;
  engine::Ref<AdsManager> adsManager;
  AdsOrderScriptable adsOrderScriptable;
  bool StartCheckingInternetConnection = false;
  int AdRequestTimeOutValue = 10;
  bool DeviceCheck = true;
  bool DeviceAbove2GB = true;
  bool InternetDialogue = true;
  bool InTestingMode = false;
  // First-sequence requests that ran out of time in this run, for summaries.
  int requestTimeOuts = 0;

  static void DeclareOperations(engine::OperationBuilder<SDKManager>& ops);
  void Awake() override;

  void StartMediationPlugin();
  void AppOpenForMainMenu(bool condition);
  bool IsDeviceValid() const;
  bool IsDeviceAbove2GB() const;
  void SetVerbose(bool value);

  void ShowAppOpen();
  void ShowBanner(BannerType bannerType, BannerPosition adPosition,
                  bool BannerOnBottomAndSqaureBannerOnTop);
  void SetBannerStatus(bool status, BannerPosition adPosition);
  void SetSquareBannerStatus(bool status, BannerPosition adPosition);
  void ShowBannerr(BannerPosition adPosition);
  void ShowSquareBanner(BannerPosition adPosition);
  void ShowInterstitial();
  void ShowAdmobInterstital();
  void ShowMediationAd();
  void ShowRewardedVideo();
  bool IsInterstitialLoaded() const;
  bool IsVideoLoaded() const;
  void ShowNativeAds(int ID, engine::Transform* parent);
  void HideNativeAd(int ID);

  void StartRequestTimeOut(const std::string& timerName, int seconds,
                           std::function<void()> callback);
  void CheckInternetPing(const std::string& name, std::function<void(bool, std::int64_t)> callback);
  void ShowToast(const std::string& message);
  void ShowDialog(std::function<void()> onOkClicked);
  void OpenInternetSettings();
  std::string GetAndroidAdvertiserId();

  // The first load sequence: its routine and each request's.
  engine::Routine StartLoadingAds();
  engine::Routine StartRequestingAds();
  engine::Routine RequestAdWrapper(std::string request);

 private:
  void MarkAppOpenShown() { AppOpenShownOnMainMenu = true; }
  AdCallBack* StateOf(const std::string& request);
  void SendError(const std::string& prefix, const std::exception& e);
};
