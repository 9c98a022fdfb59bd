/*
 * Gates and forwards ad, banner and analytics requests to AdsManager and MediationEvents, noting
 * many of them in bounded histories first. Update counts AdTimeExtra down and derives CanShowAdNow
 * from it, which ShowIntersitial consults for timed requests. Remote values come through
 * FirebaseManager, with defaults supplied here. Requests work without the package: they are then
 * recorded or dropped, and rewarded ones wait for FinishRewardedVideo. StartMediationPlugin should
 * run before ResetTimerOnStartAdTime, since it raises the session number that the latter reads.
 */
#include "game/mediation/CustomAdsScript.h"

#include <cstdio>

#include "game/mediation/AdsManager.h"
#include "game/mediation/FirebaseManager.h"
#include "game/mediation/PluginsInitializerScript.h"
#include "game/mediation/Print.h"
#include "game/mediation/SDKManager.h"
#include "game/mediation/ThreadDispatcher.h"
#include "game/profile/PrefsKeys.h"

using namespace engine;
namespace k = prefs_keys;

namespace {
// The façade's request history is for reading, not for keeping: a long run keeps the latest.
constexpr std::size_t kHistory = 256;
// Holds a list at 256 entries by dropping the oldest before adding. The erase shifts the rest,
// which is cheap at this size.
template <class T>
void Remember(std::vector<T>& list, T item) {
  if (list.size() >= kHistory) list.erase(list.begin());
  list.push_back(std::move(item));
}

// Level numbers that are worth an attribution event.
constexpr int kAttributedLevels[] = {1, 2, 3, 4, 5, 10, 20, 30, 40, 50};
}  // namespace

// Null when there is no SDKManager or it has no AdsManager, so callers test the result every time.
AdsManager* CustomAdsScript::Ads() {
  SDKManager* sdk = SDKManager::Instance.get();
  return sdk ? sdk->adsManager.get() : nullptr;
}

void CustomAdsScript::Awake() {
  Instance = this;
  // The façade has to outlive scene changes, because the countdown and the histories live in this
  // object.
  Object::DontDestroyOnLoad(gameObject());
  ThreadDispatcher::Initialize();
  // The flag is static and would otherwise carry a value over from an earlier façade; Update works
  // it out again.
  IsPluginInitialized = false;
}

void CustomAdsScript::Start() {
  Application::SetTargetFrameRate(300);
}

void CustomAdsScript::Update() {
  // Runs on below zero, which simply keeps ads allowed. After a reset to 20, CanShowAdNow turns
  // true once the frame times add up to 20.
  AdTimeExtra -= Time::deltaTime();
  CanShowAdNow = AdTimeExtra <= 0.0;
  SDKManager* sdk = SDKManager::Instance.get();
  PluginsInitializerScript* plugins = sdk ? sdk->pluginsInitializerScript.get() : nullptr;
  // With an SDKManager present but no initializer this stays false; both the success state and the
  // app-open step are needed.
  IsPluginInitialized =
      !sdk || (plugins && plugins->AllSDKInitialized == InitializationProcess::Successfull &&
               SDKManager::AppOpenShownOnMainMenu);
}

int CustomAdsScript::SeassionNumber() {
  return PlayerPrefs::GetInt(k::SeasionNumber, 0);
}

// FirebaseManager registers these as client defaults. A key added to the class needs an entry here
// too, or a lookup before a fetch finds no package value for it. Whole numbers are spelled as
// int64_t to pick the integer kind of BoxedValue.
std::vector<std::pair<std::string, BoxedValue>> CustomAdsScript::AddRemoteConfigDefaultValues() {
  return {{ReviewBool, false},     {ShowVerbose, false},          {STARTADTIME, -1.0},
          {ADTIME, 20.0},          {AdType, std::int64_t{1}},     {NoActiveAd, -1.0},
          {DirectInGame, false},   {FirstGameOverAdCheck, false}, {RandomAdsTime, std::int64_t{-1}},
          {CanShowExtraAds, false}};
}

RemoteValue CustomAdsScript::GetRemoteValue(const std::string& Key) {
  return FirebaseManager::GetKey(Key);
}

void CustomAdsScript::PrintRemoteValues() {
  auto boolText = [](const char* key) {
    return std::string(GetRemoteValue(key).BooleanValue() ? "True" : "False");
  };
  auto doubleText = [](const char* key) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", GetRemoteValue(key).DoubleValue());
    return std::string(buf);
  };
  Print::Message({"FirebaseTag",
                  ReviewBool,
                  boolText(ReviewBool),
                  ShowVerbose,
                  boolText(ShowVerbose),
                  STARTADTIME,
                  doubleText(STARTADTIME),
                  ADTIME,
                  doubleText(ADTIME),
                  AdType,
                  std::to_string(GetRemoteValue(AdType).LongValue()),
                  NoActiveAd,
                  doubleText(NoActiveAd),
                  DirectInGame,
                  boolText(DirectInGame),
                  FirstGameOverAdCheck,
                  boolText(FirstGameOverAdCheck),
                  RandomAdsTime,
                  doubleText(RandomAdsTime),
                  CanShowExtraAds,
                  boolText(CanShowExtraAds)});
}

void CustomAdsScript::StartMediationPlugin() {
  // Counted before the package starts, so the first run already reads 1 while the services come
  // up.
  PlayerPrefs::SetInt(k::SeasionNumber, SeassionNumber() + 1);
  if (SDKManager* sdk = SDKManager::Instance.get()) sdk->StartMediationPlugin();
}

void CustomAdsScript::ResetTimerOnStartAdTime() {
  const double start = GetRemoteValue(STARTADTIME).DoubleValue();
  // A positive StartAdTime applies to the first session alone: with 60 and an AdTime of 20,
  // session 1 waits 60 and session 2 waits 20. The default of -1 always selects AdTime.
  AdTimeExtra = start > 0 && SeassionNumber() == 1 ? start : GetRemoteValue(ADTIME).DoubleValue();
}

void CustomAdsScript::ResetAdTimer() {
  AdTimeExtra = GetRemoteValue(ADTIME).DoubleValue();
}

// --- interstitials ---

void CustomAdsScript::OnPauseHomeBtn_Ad() {
  // Noted before any gate, so adCalls lists requests, not ads that were shown.
  Remember(adCalls, std::string("OnPauseHomeBtn_Ad"));
  Log::Info(" $ >>> Ads Call Made (OnPauseHomeBtn_Ad) <<< $");
  ShowIntersitial(InterstitialType::Mediation, true, true);
}

void CustomAdsScript::OnPauseRestartBtn_Ad() {
  Remember(adCalls, std::string("OnPauseRestartBtn_Ad"));
  Log::Info(" $ >>> Ads Call Made (OnPauseRestartBtn_Ad) <<< $");
  ShowIntersitial(InterstitialType::Mediation, true, true);
}

void CustomAdsScript::OnGameOver_Ad() {
  Remember(adCalls, std::string("OnGameOver_Ad"));
  Log::Info(" $ >>> Ads Call Made (OnGameOver_Ad) <<< $");
  // A rewarded video already seen spares the player this ad, until Reset_RewardedVideoSeen clears
  // the flag.
  if (CanShowGameOverAds() && !IsRewardedVideoSeen)
    ShowIntersitial(InterstitialType::Mediation, true, true);
}

// With the remote switch off, its default, game-over ads are always allowed. With it on they begin
// at a SessionCount of 2. That is a different preference from the one SeassionNumber reads.
bool CustomAdsScript::CanShowGameOverAds() const {
  return !GetRemoteValue(FirstGameOverAdCheck).BooleanValue() ||
         PlayerPrefs::GetInt(k::SessionCount, 0) > 1;
}

// WithTimer makes the request subject to the countdown; ResetTimer picks which of the two
// AdsManager calls is made. Types other than Mediation and Admob show nothing.
void CustomAdsScript::ShowIntersitial(InterstitialType type, bool WithTimer, bool ResetTimer) {
  AdsManager* ads = Ads();
  if (!ads || (WithTimer && !CanShowAdNow)) return;
  if (type == InterstitialType::Mediation) {
    ResetTimer ? ads->ShowIntersitial() : ads->ShowIntersitialWithoutEffectingTimer();
  } else if (type == InterstitialType::Admob) {
    ResetTimer ? ads->ShowAdmobIntersitial() : ads->ShowAdmobIntersitialWithoutEffectingTimer();
  }
}

void CustomAdsScript::ShowAdOnPlayButtonSenario(int MissionValue) {
  // Missions 5, 10 and 15 ask for an ad, 7 does not. Zero is ruled out by hand because 0 % 5 is 0
  // as well. The countdown is not consulted here.
  if (MissionValue != 0 && MissionValue % 5 == 0)
    if (AdsManager* ads = Ads()) ads->ShowIntersitial();
}

bool CustomAdsScript::IsInterstitialLoaded() const {
  SDKManager* sdk = SDKManager::Instance.get();
  return sdk && sdk->IsInterstitialLoaded();
}

// --- rewarded videos ---

void CustomAdsScript::ShowRewardedVideo(const std::string& placement,
                                        std::function<void()> onRewarded) {
  if (AdsManager* ads = Ads()) {
    ads->ShowRewardedVideo(placement, std::move(onRewarded));
    return;
  }
  if (SDKManager::Instance) return;  // the package without its state record: nothing to show
  // Reached only when there is no SDKManager at all.
  Remember(rewardedRequests, RewardedRequest{placement, std::move(onRewarded)});
}

// Returns whether a request was waiting, not whether it was rewarded. An unwatched request is
// discarded with its callback.
bool CustomAdsScript::FinishRewardedVideo(bool watchedToEnd) {
  if (rewardedRequests.empty()) return false;
  RewardedRequest request = std::move(rewardedRequests.front());
  // Taken off the list before the callback runs, so a reward that asks for another video cannot
  // disturb this entry.
  rewardedRequests.erase(rewardedRequests.begin());
  if (watchedToEnd) {
    // Set first, so the callback already sees the video as watched.
    IsRewardedVideoSeen = true;
    if (request.onRewarded) request.onRewarded();
  }
  return true;
}

bool CustomAdsScript::IsRewardedVideoLoaded() const {
  SDKManager* sdk = SDKManager::Instance.get();
  return sdk && sdk->IsVideoLoaded();
}

// --- banners ---

void CustomAdsScript::ShowBanner(BannerType bannerType, BannerPosition adPosition,
                                 bool BannerOnBottomAndSqaureBannerOnTop) {
  // Recorded even when no AdsManager exists to act on it.
  Remember(bannerRequests,
           BannerRequest{bannerType, adPosition, BannerOnBottomAndSqaureBannerOnTop});
  if (AdsManager* ads = Ads())
    ads->ShowBanner(bannerType, adPosition, BannerOnBottomAndSqaureBannerOnTop);
}

void CustomAdsScript::SetBannerState(bool toSet, BannerPosition BannerPos) {
  if (toSet) {
    ShowBanner(BannerType::SimpleBanner, BannerPos, true);
  } else {
    // Hiding is a request for type NONE, and the caller's position is ignored.
    ShowBanner(BannerType::NONE, BannerPosition::BottomCenter, true);
  }
}

// --- analytics ---

void CustomAdsScript::SendLevel_Start(int levelno, const std::string& LevelType) {
  Remember(sentLevelEvents, "start " + std::to_string(levelno) + " " + LevelType);
  MediationEvents::Get().SendLevelStart(levelno, LevelType);
}

void CustomAdsScript::SendLevel_EndWin(const std::string& LevelType) {
  Remember(sentLevelEvents, "win " + LevelType);
  MediationEvents::Get().SendLevelEnd(MissionOverValue::Win, LevelType);
}

void CustomAdsScript::SendLevel_EndLose(const std::string& LevelType) {
  Remember(sentLevelEvents, "lose " + LevelType);
  MediationEvents::Get().SendLevelEnd(MissionOverValue::lose, LevelType);
}

void CustomAdsScript::SendLevel_EndLeave(const std::string& LevelType) {
  Remember(sentLevelEvents, "leave " + LevelType);
  MediationEvents::Get().SendLevelEnd(MissionOverValue::leave, LevelType);
}

void CustomAdsScript::TrackAdjustEvents(const std::string& EventName) {
  MediationEvents::Get().TrackAdjustEvents(EventName);
}

void CustomAdsScript::TrackAdjustLevelEvent(int levelnumber) {
  // Level 10 sends "level_10"; level 7 is not in the list and sends nothing.
  for (int level : kAttributedLevels)
    if (level == levelnumber) return TrackAdjustEvents("level_" + std::to_string(levelnumber));
}

void CustomAdsScript::GameStartEvent() {
  MediationEvents::Get().GameStartEvent();
}

void CustomAdsScript::SendErrorMessage(const std::string& message) {
  MediationEvents::Get().SendErrorsEvent(message);
}
