// The ad network adapter: retries, banners loaded late, the app-open ad's gates and expiry,
// and the main-thread queue that every SDK event passes through.
#include <thread>

#include "game/mediation/ThreadDispatcher.h"
#include "tests/game/mediation/MediationFixture.h"

using namespace engine;
using mobile_ads::Format;

namespace {

// The gaps between loads double from 2 s to 64 s and then stay there, and only the interstitial
// fails, so its retries must not hold up the other formats.
TEST_F(MediationTest, FailedLoadsAreRetriedAfter2_4_8AndThenEvery64Seconds) {
  Ads("latency=0,interstitial.error=0");
  // The span is 7 s for start-up, 190 s for the seven gaps and 1 s to spare, 198 s in all. Seven
  // gaps need eight loads.
  StartAndSettle(7.0f + 2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
  const auto at = LoadTimes(Format::Interstitial);
  // This must be an ASSERT, since the loop below reads up to at[7].
  ASSERT_GE(at.size(), 8u);
  const double expected[] = {2, 4, 8, 16, 32, 64, 64};
  for (int i = 0; i < 7; ++i)
    EXPECT_NEAR(at[i + 1] - at[i], expected[i], 0.1) << "retry " << i + 1;
  EXPECT_GE(listener->interstitialRetryAttempt, 7);
  // Plain doubling would give 2^20 s at attempt 20, so the cap has to hold however long a format
  // goes on failing.
  EXPECT_EQ(AdmobEventListener::RetryDelay(20), 64.0f);
  // Every other format loaded in the meantime.
  EXPECT_EQ(record->AdmobRewardedCallBack, AdCallBack::Loaded);
}

TEST_F(MediationTest, ABannerShownBeforeItsLoadIsHiddenAgainWhenTheLoadArrives) {
  // The later entry narrows the earlier one: each format answers after 1 s but the banner after 8
  // s, which leaves a wide gap in which to show it unloaded.
  Ads("latency=1,banner.latency=8");
  sdk->StartMediationPlugin();
  // The view exists from the moment the load is asked for, well before the load arrives, so this
  // wait ends inside that gap.
  ASSERT_TRUE(Until([&] { return admob->bannerView != nullptr; }, 10));
  ads->ShowBanner(BannerType::SimpleBanner, BannerPosition::BottomCenter, true);
  EXPECT_TRUE(AdMobAds::SimpleBannerIsShowing);
  ASSERT_TRUE(Until([&] { return record->AdmobBannerCallBack == AdCallBack::Loaded; }, 10));
  // The arriving load clears both the flag and the view's visibility, so a caller that asked too
  // early has to ask again.
  EXPECT_FALSE(AdMobAds::SimpleBannerIsShowing);
  EXPECT_FALSE(admob->bannerView->visible());
  ads->ShowBanner(BannerType::SimpleBanner, BannerPosition::BottomCenter, true);  // ask again
  EXPECT_TRUE(admob->bannerView->visible());
  EXPECT_TRUE(mobile_ads::MobileAds::Get().BannerVisible(Format::Banner));
}

TEST_F(MediationTest, ComingBackWithinOneSecondOfAnInterstitialsCloseShowsNoAppOpenAd) {
  Ads("interstitial.length=2");
  StartAndSettle(30.0f);
  ASSERT_TRUE(admob->IsAdAvailable());
  sdk->ShowAdmobInterstital();
  EXPECT_TRUE(SDKManager::IsAdShowing);
  // The state goes back to None when the ad closes, so the one-second window is measured from
  // here.
  ASSERT_TRUE(Until([&] { return record->AdmobIntersitialCallBack == AdCallBack::None; }, 5));
  AdvanceGameSeconds(0.5f);
  // A false argument means the app has come back to the front, which is the moment an app-open ad
  // may show.
  admob->OnApplicationPause(false);
  StepFrames(2);
  EXPECT_EQ(mobile_ads::MobileAds::Get().shows(Format::AppOpen), 0);
  AdvanceGameSeconds(0.6f);
  EXPECT_FALSE(SDKManager::IsAdShowing);
  admob->OnApplicationPause(false);
  EXPECT_EQ(mobile_ads::MobileAds::Get().shows(Format::AppOpen), 1);
  AdvanceGameSeconds(7.0f);  // closed, and a new one loaded
  EXPECT_EQ(record->AppOpenCallBack, AdCallBack::Loaded);
  EXPECT_FALSE(admob->isShowingAd);
}

TEST_F(MediationTest, AnAppOpenAdOlderThanFourHoursIsNotShownAndNothingReloadsIt) {
  StartAndSettle(30.0f);
  ASSERT_TRUE(admob->IsAdAvailable());
  // The load time is moved back so that the ad has 1 s of its life left: still available now,
  // expired by 0.5 s after the 1.5 s step below.
  admob->loadTime = AdMobAds::Now() - AdMobAds::kAppOpenLifetime + 1.0;
  EXPECT_TRUE(admob->IsAdAvailable());
  AdvanceRealSeconds(1.5f);
  EXPECT_FALSE(admob->IsAdAvailable());
  // The count is taken after expiry, so an unchanged number 30 s later shows that neither the
  // expiry nor the refused return asked for a new ad.
  const int loads = Loads(Format::AppOpen);
  admob->OnApplicationPause(false);
  AdvanceGameSeconds(30.0f);
  EXPECT_EQ(mobile_ads::MobileAds::Get().shows(Format::AppOpen), 0);
  EXPECT_EQ(Loads(Format::AppOpen), loads);
  EXPECT_EQ(record->AppOpenCallBack, AdCallBack::Loaded);  // the state still says loaded
}

TEST_F(MediationTest, UnderReviewAdsStillLoad) {
  // The switch is set before the package starts, so it is in force for every load. It holds back
  // showing, not loading.
  Remote(CustomAdsScript::ReviewBool, "true");
  StartAndSettle(30.0f);
  for (AdCallBack s :
       {record->AdmobBannerCallBack, record->AdmobSquareBannerCallBack,
        record->AdmobIntersitialCallBack, record->AdmobRewardedCallBack, record->AppOpenCallBack})
    EXPECT_EQ(s, AdCallBack::Loaded);
}

TEST_F(MediationTest, EventDataThatThrowsIsReportedAndTheGameGoesOn) {
  Ads("throw,interstitial.error=1");
  StartAndSettle(30.0f);
  // Every paid event and every failure message threw inside a queued callback.
  EXPECT_GT(MediationEvents::Get().Count("error"), 0);
  EXPECT_EQ(record->AdmobIntersitialCallBack, AdCallBack::Failed);  // the state came first
  EXPECT_GT(listener->interstitialRetryAttempt, 0);                 // and so did the retry
  EXPECT_EQ(record->AdmobRewardedCallBack, AdCallBack::Loaded);
  // The paid event's data threw before any revenue could be recorded, so the count stays at zero
  // rather than holding a partial entry.
  EXPECT_EQ(MediationEvents::Get().Count("revenue"), 0);
}

TEST_F(MediationTest, AnSdkThatFailsToStartIsReportedAndNothingLoads) {
  Ads("init=fail");
  // After the 7 s start-up, 41 s outlasts four requests of 10 s each, so a load that was merely
  // late would have been seen.
  StartAndSettle(7.0f + 41.0f);
  EXPECT_EQ(plugins->AdmobIsInitialized, InitializationProcess::Failed);
  EXPECT_TRUE(mobile_ads::MobileAds::Get().loads().empty());
  bool reported = false;
  for (const auto& e : MediationEvents::Get().events())
    reported |= e.text.find("Error On MobileAds.Initialize: ") != std::string::npos;
  EXPECT_TRUE(reported);
}

// --- the main-thread queue ---

TEST_F(MediationTest, AThrowingQueuedCallbackIsReportedAndTheRestOfTheQueueStillRuns) {
  std::vector<int> ran;
  ThreadDispatcher::Enqueue([&] { ran.push_back(1); });
  ThreadDispatcher::Enqueue([] { throw std::runtime_error("bad event"); });
  ThreadDispatcher::Enqueue([&] { ran.push_back(3); });
  EXPECT_TRUE(ran.empty());  // nothing runs before the frame's drain
  StepFrames(1);
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  // The report is a fixed prefix joined directly to the exception's text, with no space between
  // them.
  EXPECT_EQ(MediationEvents::Get().events().back().text, "all_try_catch_errosbad event");
  // The callback that threw has left the queue as well; it is not kept for another try.
  EXPECT_EQ(ThreadDispatcher::QueuedCount(), 0u);
}

TEST_F(MediationTest, CallbacksQueuedFromManyThreadsRunOnceEachOnTheMainThreadInTheirOrder) {
  constexpr int kThreads = 4, kEach = 500;
  const std::thread::id main = std::this_thread::get_id();
  // The outer vector gets its full size up front and only the drain on the main thread appends to
  // the inner ones, so the lists need no lock.
  std::vector<std::vector<int>> seen(kThreads);
  bool offMain = false;
  std::vector<std::thread> threads;
  // Each thread takes its own copy of t, because the loop variable moves on while the threads run.
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i)
        ThreadDispatcher::Enqueue([&, t, i] {
          offMain |= std::this_thread::get_id() != main;
          seen[t].push_back(i);
        });
    });
  // Drains run while the threads are still queueing.
  for (int frame = 0; frame < 200; ++frame) {
    // The loop ends once each list holds 500 entries, and 200 frames bound it if callbacks get
    // lost.
    StepFrames(1);
    bool done = true;
    for (auto& s : seen)
      done &= static_cast<int>(s.size()) == kEach;
    if (done) break;
  }
  for (auto& th : threads)
    th.join();
  // One more frame after the joins drains whatever was queued late. A callback run twice would
  // also show here, as a list longer than 500.
  StepFrames(1);
  EXPECT_FALSE(offMain);
  // Order is promised within one thread only; how the four threads interleave is left open.
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(static_cast<int>(seen[t].size()), kEach) << t;
    for (int i = 0; i < kEach; ++i)
      ASSERT_EQ(seen[t][i], i);
  }
}

TEST_F(MediationTest, SdkEventsArriveOnTheSdksOwnThreadAndTheStateChangesOnTheMainThread) {
  std::thread::id deliveredOn;
  bool loaded = false;
  const std::thread::id main = std::this_thread::get_id();
  // The ad is captured by value because the queued callback runs after this one has returned.
  mobile_ads::InterstitialAd::Load("unit", {}, [&](auto ad, const mobile_ads::LoadAdError*) {
    deliveredOn = std::this_thread::get_id();
    ThreadDispatcher::Enqueue([&, ad] {
      EXPECT_EQ(std::this_thread::get_id(), main);
      loaded = ad != nullptr;
    });
  });
  // This wait makes deliveredOn readable. No frame has run yet, so the state change is still in
  // the queue and loaded must be false.
  mobile_ads::MobileAds::Get().DrainAll();
  // A default id belongs to no thread, so equality would mean the callback never ran.
  EXPECT_NE(deliveredOn, std::thread::id());
  EXPECT_NE(deliveredOn, main);
  EXPECT_FALSE(loaded);
  StepFrames(1);
  EXPECT_TRUE(loaded);
}

TEST(MobileAdsSpec, FaultsAndSettingsParseAndBadOnesAreRefused) {
  mobile_ads::Settings s;
  std::string why;
  // Entries are split at commas, a space after a comma is accepted, and a format name before the
  // dot limits a setting to that format.
  EXPECT_TRUE(
      mobile_ads::ApplySpec(s, "nofill, rewarded.latency=2.5,interstitial.showfail=1", &why));
  EXPECT_EQ(s.of(Format::Banner).fillRate, 0.0);
  EXPECT_EQ(s.of(Format::Rewarded).latency, 2.5);
  EXPECT_TRUE(s.of(Format::Interstitial).showFails);
  EXPECT_FALSE(s.of(Format::Banner).showFails);
  // Each entry is wrong in its own way, such as an unknown word, a fill above 1, an unknown format
  // or a negative latency.
  for (const char* bad :
       {"nope", "fill=2", "video.fill=1", "latency=-1", "error=x", "network=maybe"})
    EXPECT_FALSE(mobile_ads::ApplySpec(s, bad, &why)) << bad;
  // Each preset name must be a valid spec by itself, so a new preset has to be known to the parser
  // too.
  for (const std::string& fault : mobile_ads::FaultPresets())
    EXPECT_TRUE(mobile_ads::ApplySpec(s, fault, &why)) << fault;
}

}  // namespace
