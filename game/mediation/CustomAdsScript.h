#pragma once
// The ad façade that gameplay and menus call. (For now it records what it is asked for: level
// analytics, ad points, banners and rewarded videos; the mediation package fills it in.)
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/mediation/AdTypes.h"

// Where the store and policy links lead: one place for every screen that offers them.
namespace links {
inline constexpr const char* kRateUs = "https://drovane.example/rate";
inline constexpr const char* kPrivacyPolicy = "https://drovane.example/privacy";
inline constexpr const char* kMoreGames = "https://drovane.example/games";
}  // namespace links

class CustomAdsScript : public engine::Behaviour {
  ENGINE_COMPONENT(CustomAdsScript, engine::Behaviour)

 public:
  static inline engine::Ref<CustomAdsScript> Instance;
  // The mediation package has started every service (the boot screen waits for it).
  static inline bool IsPluginInitialized = false;
  bool IsRewardedVideoSeen = false;
  std::vector<std::string> sentLevelEvents;

  void Awake() override {
    if (!Instance) Instance = this;
  }
  void SendLevel_Start(int levelno, const std::string& LevelType) {
    sentLevelEvents.push_back("start " + std::to_string(levelno) + " " + LevelType);
  }
  void Reset_RewardedVideoSeen() { IsRewardedVideoSeen = false; }
  void SendLevel_EndLeave(const std::string& LevelType) {
    sentLevelEvents.push_back("leave " + LevelType);
  }
  void SendLevel_EndWin(const std::string& LevelType) {
    sentLevelEvents.push_back("win " + LevelType);
  }
  void SendLevel_EndLose(const std::string& LevelType) {
    sentLevelEvents.push_back("lose " + LevelType);
  }

  // The interstitial points; the display policy decides later whether an ad shows.
  std::vector<std::string> adCalls;
  void OnGameOver_Ad() { adCalls.push_back("OnGameOver_Ad"); }
  void OnPauseHomeBtn_Ad() { adCalls.push_back("OnPauseHomeBtn_Ad"); }
  void OnPauseRestartBtn_Ad() { adCalls.push_back("OnPauseRestartBtn_Ad"); }

  // Banner requests, newest last; the display policy turns them into shown or hidden banners.
  struct BannerRequest {
    BannerType type;
    BannerPosition position;
    bool BannerOnBottomAndSqaureBannerOnTop;
  };
  std::vector<BannerRequest> bannerRequests;
  void ShowBanner(BannerType bannerType, BannerPosition adPosition,
                  bool BannerOnBottomAndSqaureBannerOnTop) {
    bannerRequests.push_back({bannerType, adPosition, BannerOnBottomAndSqaureBannerOnTop});
  }

  // The store and policy links (settings of the package).
  std::string rateUsUrl = links::kRateUs;
  std::string privacyPolicyUrl = links::kPrivacyPolicy;
  std::string moreGamesUrl = links::kMoreGames;
  void OpenLink_RateUs() { engine::Application::OpenURL(rateUsUrl); }
  void OpenLink_PrivacyPolicy() { engine::Application::OpenURL(privacyPolicyUrl); }
  void OpenLink_MoreGames() { engine::Application::OpenURL(moreGamesUrl); }

  // A rewarded video asked for and not yet over. Until the mediation package plays real ones,
  // a request only waits here; nothing is granted unless it is completed as watched.
  struct RewardedRequest {
    std::string placement;
    std::function<void()> onRewarded;
  };
  std::vector<RewardedRequest> rewardedRequests;
  void ShowRewardedVideo(const std::string& placement, std::function<void()> onRewarded) {
    rewardedRequests.push_back({placement, std::move(onRewarded)});
  }
  // Ends the oldest request: its reward runs only when it was watched to the end.
  bool FinishRewardedVideo(bool watchedToEnd) {
    if (rewardedRequests.empty()) return false;
    RewardedRequest request = std::move(rewardedRequests.front());
    rewardedRequests.erase(rewardedRequests.begin());
    if (watchedToEnd) {
      IsRewardedVideoSeen = true;
      if (request.onRewarded) request.onRewarded();
    }
    return true;
  }
};
