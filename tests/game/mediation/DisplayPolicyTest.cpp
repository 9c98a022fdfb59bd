// When ads show: the interstitial timer, the game-over rule, the review switch, rewarded
// videos and their listeners, the idle and periodic interstitials, banners and analytics.
#include "game/mediation/BannerHandlerScript.h"
#include "game/mediation/NoActivityAdScript.h"
#include "game/mediation/RandomAdsScript.h"
#include "game/mediation/SquareBannerHandler.h"
#include "game/profile/PrefsKeys.h"
#include "tests/game/mediation/MediationFixture.h"

using namespace engine;
using mobile_ads::Format;

namespace {

// Read from the ads SDK and not from the game's records, so a request that the game's rules turn
// down leaves it unchanged.
int Interstitials() {
  return mobile_ads::MobileAds::Get().shows(Format::Interstitial);
}

// A shown ad restarts the 20 s timer. The press at 10 s is refused, and the one at 20.5 s shows
// the second ad.
TEST_F(MediationTest, WithAdTime20OnlyTheFirstOfTwoHomePresses10SecondsApartCanShow) {
  StartAndSettle(7.5f);
  AdvanceGameSeconds(20.0f);  // the first timer after start-up is "AdTime"
  ASSERT_TRUE(ads->CanShowAdNow);
  ads->OnPauseHomeBtn_Ad();
  EXPECT_EQ(Interstitials(), 1);
  AdvanceGameSeconds(10.0f);
  ads->OnPauseHomeBtn_Ad();
  EXPECT_EQ(Interstitials(), 1);
  // A refused press must not restart the timer: if it did, only 10.5 s would have passed here and
  // this third press would be refused too.
  AdvanceGameSeconds(10.5f);
  ads->OnPauseHomeBtn_Ad();
  EXPECT_EQ(Interstitials(), 2);
}

TEST_F(MediationTest, ATimerResettingRequestWithNoAdReadyStillResetsTheTimer) {
  // With a fill of 0 no load brings an ad, so the request passes the timer and then finds nothing
  // to show.
  Ads("interstitial.fill=0");
  StartAndSettle(30.0f);
  ASSERT_TRUE(ads->CanShowAdNow);
  ads->OnPauseRestartBtn_Ad();
  EXPECT_EQ(Interstitials(), 0);
  // The timer is back at its full 20 s although no ad was seen, so the next request has to wait
  // the whole interval again.
  EXPECT_NEAR(ads->AdTimeExtra, 20.0, 0.1);
}

// With the check on, the first launch is spared the ad and the second is not. With the check off,
// even the first launch gets it.
TEST_F(MediationTest, TheGameOverInterstitialFollowsTheCheckAndTheLaunchCount) {
  StartAndSettle(30.0f);
  struct Case {
    const char* check;
    int sessions;
    bool shows;
  };
  for (const Case& c : {Case{"true", 1, false}, Case{"true", 2, true}, Case{"false", 1, true}}) {
    Remote(CustomAdsScript::FirstGameOverAdCheck, c.check);
    PlayerPrefs::SetInt(prefs_keys::SessionCount, c.sessions);
    // The timer is cleared and given a frame to take effect, so that only the check and the launch
    // count decide the outcome.
    ads->AdTimeExtra = 0;
    StepFrames(1);
    const int before = Interstitials();
    ads->OnGameOver_Ad();
    // The bool adds 0 or 1 to the earlier count.
    EXPECT_EQ(Interstitials(), before + c.shows) << c.check << " " << c.sessions;
    // Time for the ad to close and the next one to load; without it the next case could find none
    // ready.
    AdvanceGameSeconds(8.0f);
  }
}

TEST_F(MediationTest, ABoxVideoInAMissionHoldsBackThatMissionsGameOverInterstitialOnly) {
  StartAndSettle(30.0f);
  ads->RewardedVideoSeen();
  ads->OnGameOver_Ad();
  EXPECT_EQ(Interstitials(), 0);
  ads->Reset_RewardedVideoSeen();  // the next mission starts
  // No time passes between the two requests, so only clearing the mark can explain why this one
  // shows.
  ads->OnGameOver_Ad();
  EXPECT_EQ(Interstitials(), 1);
}

TEST_F(MediationTest, UnderReviewNoFormatShowsBannersHideAndRewardsNeverRun) {
  StartAndSettle(30.0f);
  // Both banners are put up before the review switch is turned on, so the same call made again has
  // something to hide.
  ads->ShowBanner(BannerType::Both, BannerPosition::TopCenter, true);
  ASSERT_TRUE(admob->bannerView->visible());
  Remote(CustomAdsScript::ReviewBool, "true");
  bool paid = false;
  ads->ShowBanner(BannerType::Both, BannerPosition::TopCenter, true);
  EXPECT_FALSE(admob->bannerView->visible());
  EXPECT_FALSE(admob->sqaurebannerView->visible());
  ads->ShowIntersitial(InterstitialType::Mediation, false, true);
  ads->ShowIntersitial(InterstitialType::Admob, false, false);
  record->ShowAppOpen();
  admob->OnApplicationPause(false);
  // The listener is dropped at once, not when a video ends, so it cannot be paid by a later video
  // after the review is over.
  ads->ShowRewardedVideo("Health Reward", [&] { paid = true; });
  EXPECT_TRUE(record->VideoRewardCallBack.empty());
  // Longer than a whole video and its reward delay, so a payment that was only late would show up.
  AdvanceGameSeconds(8.0f);
  EXPECT_FALSE(paid);
  // Banners are left out of this list because one was rightly shown before the switch.
  for (Format f : {Format::Interstitial, Format::Rewarded, Format::AppOpen})
    EXPECT_EQ(mobile_ads::MobileAds::Get().shows(f), 0) << mobile_ads::FormatName(f);
}

TEST_F(MediationTest, ACompletedVideoPaysItsListenersOnceAndResetsTheTimer) {
  StartAndSettle(30.0f);
  std::vector<std::string> paid;
  // The timer is put below zero so that the 20 read later can only come from the video's reset.
  ads->AdTimeExtra = -5;
  ads->ShowRewardedVideo("Grenades Reward", [&] { paid.push_back("grenades"); });
  EXPECT_EQ(ads->EventTextToSend, "Grenades Reward");
  // The reward event comes at about 5 s and the payment half a second later, so the checks at 5.4
  // s and 5.7 s stand on either side of it.
  AdvanceGameSeconds(5.4f);
  EXPECT_TRUE(paid.empty());  // half a second after the reward event
  AdvanceGameSeconds(0.3f);
  EXPECT_EQ(paid, std::vector<std::string>{"grenades"});
  // The tolerance covers the short time the timer may have run since its reset.
  EXPECT_NEAR(ads->AdTimeExtra, 20.0, 0.3);
  EXPECT_EQ(MediationEvents::Get().events().back().text, "admob Grenades Reward");
}

TEST_F(MediationTest, AVideoClosedEarlyDropsItsListenerSoTheNextVideoPaysOnlyItsOwn) {
  Ads("earlyclose");
  StartAndSettle(30.0f);
  std::vector<std::string> paid;
  ads->ShowRewardedVideo("Weapon Pickup", [&] { paid.push_back("weapon"); });
  AdvanceGameSeconds(4.0f);  // closed halfway, unrewarded
  // The listeners sit in one shared list that a reward pays in full. One left behind here would be
  // paid by the next video, and the last check would read weapon and health.
  EXPECT_TRUE(record->VideoRewardCallBack.empty());
  EXPECT_EQ(mobile_ads::MobileAds::Get().videosClosedEarly(), 1);
  // The fault is turned off for the next video only after the first has closed, so that this one
  // can run to its reward.
  mobile_ads::MobileAds::Get().settings().of(Format::Rewarded).closesEarly = false;
  AdvanceGameSeconds(3.0f);  // the next video loads
  ads->ShowRewardedVideo("Health Reward", [&] { paid.push_back("health"); });
  AdvanceGameSeconds(7.0f);
  EXPECT_EQ(paid, std::vector<std::string>{"health"});
}

TEST_F(MediationTest, AThrowingRewardListenerStopsTheRestClearsThemAndIsReported) {
  StartAndSettle(30.0f);
  bool second = false;
  // Added before the call below appends its own listener, so the throwing one runs first.
  record->VideoRewardCallBack.push_back([] { throw std::runtime_error("coins are locked"); });
  ads->ShowRewardedVideo("Box Reward", [&] { second = true; });
  AdvanceGameSeconds(7.0f);
  EXPECT_FALSE(second);
  // The list is emptied in spite of the throw, so the bad listener cannot spoil the next video as
  // well.
  EXPECT_TRUE(record->VideoRewardCallBack.empty());
  bool reported = false;
  for (const auto& e : MediationEvents::Get().events())
    reported |= e.text == "all_try_catch_errosGiveReward_Admob : coins are locked";
  EXPECT_TRUE(reported);
}

// With 30 s set, nothing shows at 29 s and one ad shows by 30.5 s. Another 40 s of idling adds
// none, until a button press starts a new stretch.
TEST_F(MediationTest, TheIdleInterstitialNeedsItsSecondsWithoutInputAndInputBetweenTwo) {
  StartAndSettle(30.0f);
  auto* idle = GameObject::Create("Idle")->AddComponent<NoActivityAdScript>();
  Remote(CustomAdsScript::NoActiveAd, "30");
  AdvanceGameSeconds(29.0f);
  EXPECT_EQ(Interstitials(), 0);
  AdvanceGameSeconds(1.5f);
  EXPECT_EQ(Interstitials(), 1);
  AdvanceGameSeconds(40.0f);
  EXPECT_EQ(Interstitials(), 1);  // once per idle stretch
  // The button is held over two frames so that the component gets to see it, then released so that
  // the idle count can run.
  HoldButton("Fire1", true);
  StepFrames(2);
  HoldButton("Fire1", false);
  AdvanceGameSeconds(31.0f);
  EXPECT_EQ(Interstitials(), 2);

  // The component notices the new value while it is running and turns itself off within a frame.
  Remote(CustomAdsScript::NoActiveAd, "-1");
  StepFrames(1);
  EXPECT_FALSE(idle->enabled);
}

// Only -1 is the off value: 0 and even -5 still arm the timer, so a check for any negative number
// would change the behaviour.
TEST_F(MediationTest, ThePeriodicTimerOffOnlyAtExactlyMinusOne) {
  struct Case {
    const char* value;
    bool armed;
  };
  for (const Case& c : {Case{"-1", false}, Case{"0", true}, Case{"-5", true}, Case{"30", true}}) {
    Remote(CustomAdsScript::RandomAdsTime, c.value);
    auto* periodic = GameObject::Create("Periodic")->AddComponent<RandomAdsScript>();
    StepFrames(1);
    // A run already made counts as armed too, because a wait of 0 or less may be over before this
    // line looks.
    EXPECT_EQ(periodic->StartTimer || periodic->adsRun > 0, c.armed) << c.value;
    // Each case removes its component and gives the removal a frame, so two periodic timers never
    // run side by side.
    Object::Destroy(periodic->gameObject());
    StepFrames(1);
  }
}

TEST_F(MediationTest, AtZeroThePeriodicAdRunsAboutEveryFourSecondsAndThePausedScreenHoldsItBack) {
  Ads("interstitial.length=1");
  StartAndSettle(30.0f);
  Remote(CustomAdsScript::RandomAdsTime, "0");
  auto* periodic = GameObject::Create("Periodic")->AddComponent<RandomAdsScript>();
  StepFrames(1);
  // Real seconds are needed because the loading card slows the time scale to 0.01, at which one
  // game second takes 100 real ones.
  AdvanceRealSeconds(8.5f);
  EXPECT_GE(periodic->adsRun, 2);
  EXPECT_LE(periodic->adsRun, 3);
  EXPECT_EQ(Time::timeScale(), 0.01f);  // the third one's loading card is up
  EXPECT_GE(Interstitials(), 2);        // not held back by the timer
  const int before = periodic->adsRun;
  AdvanceRealSeconds(4.5f);  // let the routine in flight end
  RandomAdsScript::DontShowRandomAd = true;
  // Counted only after the routine in flight has ended and the flag is up, so any rise in the next
  // 10 s would be an ad the flag failed to stop.
  const int held = periodic->adsRun;
  AdvanceRealSeconds(10.0f);
  EXPECT_EQ(periodic->adsRun, held);  // re-armed each time, nothing shown
  EXPECT_TRUE(periodic->StartTimer || periodic->tempTime <= 0);
  EXPECT_GE(held, before);
}

TEST_F(MediationTest, OnlyTheListedLevelNumbersSendAnAttributionEvent) {
  // The numbers go in out of order, with 7 and 49 unlisted, so the result also shows that events
  // keep the order of the calls.
  for (int level : {7, 20, 1, 50, 49})
    ads->TrackAdjustLevelEvent(level);
  std::vector<std::string> sent;
  for (const auto& e : MediationEvents::Get().events())
    if (e.kind == "attribution") sent.push_back(e.text);
  EXPECT_EQ(sent, (std::vector<std::string>{"level_20", "level_1", "level_50"}));
}

TEST_F(MediationTest, TheSessionNumberSetsTheFirstTimerOnlyThroughTheFacadesStart) {
  struct Case {
    int sessionBefore;
    const char* startAdTime;
    double expected;
  };
  // Session number 1 with a start value of 45 gives 45 s. Session number 2, or a start value of
  // -1, falls back to the usual 20 s.
  for (const Case& c : {Case{0, "45", 45.0}, Case{1, "45", 20.0}, Case{0, "-1", 20.0}}) {
    PlayerPrefs::SetInt(prefs_keys::SeasionNumber, c.sessionBefore);
    Remote(CustomAdsScript::STARTADTIME, c.startAdTime);
    PlayerPrefs::SetInt(prefs_keys::SeasionNumber, c.sessionBefore + 1);
    ads->ResetTimerOnStartAdTime();
    // No frame runs after the reset, so the timer has not moved and can be compared exactly.
    EXPECT_DOUBLE_EQ(ads->AdTimeExtra, c.expected) << c.sessionBefore << " " << c.startAdTime;
  }
}

TEST_F(MediationTest, ScreenBannerSwitchesAskForTheirBanners) {
  StartAndSettle(30.0f);
  GameObject* pickup = GameObject::Create("PickupOffer");
  // The object is inactive while the component is added, so that OnPickUp is set before the
  // component is enabled and reads it.
  pickup->SetActive(false);
  pickup->AddComponent<SquareBannerHandler>()->OnPickUp = true;
  pickup->SetActive(true);
  EXPECT_TRUE(admob->bannerView->visible());
  EXPECT_EQ(admob->bannerView->position(), mobile_ads::AdPosition::Top);
  EXPECT_EQ(admob->sqaurebannerView->position(), mobile_ads::AdPosition::Bottom);
  // Closing the offer takes away the square banner alone; the simple one stays up.
  pickup->SetActive(false);
  EXPECT_TRUE(admob->bannerView->visible());
  EXPECT_FALSE(admob->sqaurebannerView->visible());

  GameObject* settings = GameObject::Create("SettingsScreen");
  settings->SetActive(false);
  auto* handler = settings->AddComponent<BannerHandlerScript>();
  // With this off, opening the screen hides the simple banner that the pickup offer left showing.
  handler->toSetBanner = false;
  settings->SetActive(true);
  EXPECT_FALSE(admob->bannerView->visible());
}

}  // namespace
