#pragma once
// The ad façade: the only door from gameplay and menus to the ad package. It decides when
// interstitials may show (a timer, the session number, the game-over rule), asks for rewarded
// videos with their reward callbacks, switches banners, forwards level analytics and opens the
// store links. Remote-config keys of the package and their defaults are defined here.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "game/mediation/AdTypes.h"
#include "game/mediation/MediationSeams.h"

// Where the store and policy links lead: one place for every screen that offers them.
namespace links {
inline constexpr const char* kRateUs = "https://drovane.example/rate";
inline constexpr const char* kPrivacyPolicy = "https://drovane.example/privacy";
inline constexpr const char* kMoreGames = "https://drovane.example/games";
}  // namespace links

class AdsManager;

class CustomAdsScript : public engine::Behaviour {
  ENGINE_COMPONENT(CustomAdsScript, engine::Behaviour)

 public:
  // The remote-config keys of the package.
  static constexpr const char* ReviewBool = "Reviewbool";
  static constexpr const char* ShowVerbose = "ShowVerbose";
  static constexpr const char* STARTADTIME = "StartAdTime";
  static constexpr const char* ADTIME = "AdTime";
  static constexpr const char* AdType = "AdType";
  static constexpr const char* NoActiveAd = "NoActiveAd";
  static constexpr const char* DirectInGame = "DirectInGame";
  static constexpr const char* FirstGameOverAdCheck = "GameOverAdCheck";
  static constexpr const char* RandomAdsTime = "RandomAdsTimer";
  static constexpr const char* CanShowExtraAds = "ExtraAds";

  static inline engine::Ref<CustomAdsScript> Instance;
  // Every service has started and the start-up app-open step is over (the boot screen waits
  // for it); without the package there is nothing to wait for.
  static inline bool IsPluginInitialized = false;

  double AdTimeExtra = 0.0;
  bool CanShowAdNow = false;
  std::string EventTextToSend;
  bool IsRewardedVideoSeen = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  static int SeassionNumber();
  static RemoteValue GetRemoteValue(const std::string& Key);
  static std::vector<std::pair<std::string, BoxedValue>> AddRemoteConfigDefaultValues();
  void PrintRemoteValues();
  void StartMediationPlugin();
  void ResetTimerOnStartAdTime();
  void ResetAdTimer();

  // --- interstitials ---
  void OnPauseHomeBtn_Ad();
  void OnPauseRestartBtn_Ad();
  void OnGameOver_Ad();
  bool CanShowGameOverAds() const;
  void ShowIntersitial(InterstitialType type, bool WithTimer, bool ResetTimer);
  void ShowAdOnPlayButtonSenario(int MissionValue);
  bool IsInterstitialLoaded() const;

  // --- rewarded videos: the callback runs only when the video is watched to its end ---
  void ShowRewardedVideo(const std::string& placement, std::function<void()> onRewarded);
  bool IsRewardedVideoLoaded() const;
  void RewardedVideoSeen() { IsRewardedVideoSeen = true; }
  void Reset_RewardedVideoSeen() { IsRewardedVideoSeen = false; }

  // --- banners ---
  void ShowBanner(BannerType bannerType, BannerPosition adPosition,
                  bool BannerOnBottomAndSqaureBannerOnTop);
  void SetBannerState(bool toSet, BannerPosition BannerPos);

  // --- analytics ---
  void SendLevel_Start(int levelno, const std::string& LevelType);
  void SendLevel_EndWin(const std::string& LevelType);
  void SendLevel_EndLose(const std::string& LevelType);
  void SendLevel_EndLeave(const std::string& LevelType);
  void TrackAdjustEvents(const std::string& EventName);
  void TrackAdjustLevelEvent(int levelnumber);
  void GameStartEvent();
  void SendErrorMessage(const std::string& message);

  // --- the store and policy links (settings of the package) ---
  std::string rateUsUrl = links::kRateUs;
  std::string privacyPolicyUrl = links::kPrivacyPolicy;
  std::string moreGamesUrl = links::kMoreGames;
  void OpenLink_RateUs() { engine::Application::OpenURL(rateUsUrl); }
  void OpenLink_PrivacyPolicy() { engine::Application::OpenURL(privacyPolicyUrl); }
  void OpenLink_MoreGames() { engine::Application::OpenURL(moreGamesUrl); }

  // What the façade was asked for, newest last (a bounded history for tests and tools).
  std::vector<std::string> sentLevelEvents;
  std::vector<std::string> adCalls;
  struct BannerRequest {
    BannerType type;
    BannerPosition position;
    bool BannerOnBottomAndSqaureBannerOnTop;
  };
  std::vector<BannerRequest> bannerRequests;

  // Without the ad package (a screen's own test fixture) a rewarded request waits here, and
  // FinishRewardedVideo plays the oldest one out: its reward runs only when it was watched.
  struct RewardedRequest {
    std::string placement;
    std::function<void()> onRewarded;
  };
  std::vector<RewardedRequest> rewardedRequests;
  bool FinishRewardedVideo(bool watchedToEnd);

 private:
  static AdsManager* Ads();
};
