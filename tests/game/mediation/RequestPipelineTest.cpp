// The first load sequence, its time-outs, the show operations and the device gates.
#include "game/mediation/InternetConnectivity.h"
#include "game/mediation/RequestTimeOut.h"
#include "tests/game/mediation/MediationFixture.h"

using namespace engine;
using mobile_ads::Format;

namespace {

// Each request waits for the outcome of the one before it, so with a latency of 1 s the loads
// start about 1 s apart. Sent together, they would show gaps near zero.
TEST_F(MediationTest, TheFourLoadsGoOneAtATimeInOrderEachAfterThePreviousOutcome) {
  Ads("latency=1");
  StartAndSettle(15.0f);
  const Format order[] = {Format::Banner, Format::SquareBanner, Format::Interstitial,
                          Format::Rewarded};
  std::vector<Format> seen;
  // App-open loads are filtered out because they run outside the sequence and could fall between
  // any two of its entries.
  for (const auto& l : Sdk().loads())
    if (l.format != Format::AppOpen) seen.push_back(l.format);
  // Comparing the whole list also proves that no format was loaded twice within the 15 s.
  EXPECT_EQ(seen, std::vector<Format>(std::begin(order), std::end(order)));
  // After the ads SDK has started (3 s in); then each about 1 s after the one before.
  EXPECT_NEAR(LoadTimes(Format::Banner)[0], 3.1, 0.1);
  for (int i = 1; i < 4; ++i)
    EXPECT_NEAR(LoadTimes(order[i])[0] - LoadTimes(order[i - 1])[0], 1.0, 0.1)
        << mobile_ads::FormatName(order[i]);
  for (AdCallBack s : {record->AdmobBannerCallBack, record->AdmobSquareBannerCallBack,
                       record->AdmobIntersitialCallBack, record->AdmobRewardedCallBack})
    EXPECT_EQ(s, AdCallBack::Loaded);
  // This holds the outcome of the sequence's latest request, here the rewarded one.
  EXPECT_EQ(record->CurrentRequestInProcess, AdCallBack::Loaded);
  EXPECT_EQ(record->AppOpenCallBack, AdCallBack::Loaded);  // on its own, 0.5 s after the start
}

TEST_F(MediationTest, AFormatThatFailsAtOnceLetsTheSequenceGoOnWhileItsRetryRuns) {
  Ads("latency=1,interstitial.latency=0,interstitial.error=0");
  // The interstitial is asked for at about 5.1 s and again at about 7.1 s. The next retry, 4 s
  // later, falls outside the 9 s.
  StartAndSettle(9.0f);
  const auto interstitial = LoadTimes(Format::Interstitial);
  const auto rewarded = LoadTimes(Format::Rewarded);
  // These two checks must stop the test on failure, since the entries they count are read by index
  // below.
  ASSERT_GE(interstitial.size(), 2u);
  ASSERT_EQ(rewarded.size(), 1u);
  // The rewarded request follows the failure within a few frames, and the retry 2 s after the
  // failure runs while the rewarded load is still on its way.
  EXPECT_LT(rewarded[0] - interstitial[0], 0.1);
  EXPECT_NEAR(interstitial[1] - interstitial[0], 2.0, 0.1);
  EXPECT_EQ(record->AdmobRewardedCallBack, AdCallBack::Loaded);
}

TEST_F(MediationTest, ASilentFormatEndsInTimeOutAndALaterLoadMakesItLoaded) {
  // Time-out 10 s; the rewarded video answers only after 25 s.
  Ads("latency=1,rewarded.latency=25");
  sdk->StartMediationPlugin();
  // The rewarded request goes out at about 6.1 s, after three loads of 1 s each, so its 10 s run
  // out at about 16.1 s, just before this step ends at 16.5 s.
  AdvanceGameSeconds(6.5f + 10.0f);
  EXPECT_EQ(record->AdmobRewardedCallBack, AdCallBack::TimeOut);
  EXPECT_EQ(record->CurrentRequestInProcess, AdCallBack::TimeOut);
  // The answer is due at about 31.1 s and this step ends at 32.5 s. A late load still counts for
  // its format.
  AdvanceGameSeconds(16.0f);
  EXPECT_EQ(record->AdmobRewardedCallBack, AdCallBack::Loaded);
  EXPECT_EQ(record->CurrentRequestInProcess, AdCallBack::TimeOut);  // the sequence is over
}

// The time-out started with the request is still running when the ad has been loaded, shown and
// closed. It then finds the state at None, as if no answer had come, and writes TimeOut.
TEST_F(MediationTest, AnInterstitialShownAndClosedBeforeItsTimeOutReadsTimeOutUntilItsReload) {
  Ads("latency=1,interstitial.length=2");
  sdk->StartMediationPlugin();
  ASSERT_TRUE(Until([&] { return record->AdmobIntersitialCallBack == AdCallBack::Loaded; }));
  // Changed only after the first load has arrived, so it slows the reload alone. A 1 s reload
  // would set Loaded before the old time-out ran out, and TimeOut would never be seen.
  Sdk().settings().of(Format::Interstitial).latency = 30;  // the reload is slow
  sdk->ShowAdmobInterstital();
  ASSERT_TRUE(Until([&] { return record->AdmobIntersitialCallBack == AdCallBack::None; }, 5));
  // The limit of 12 s is well under the reload's 30 s, so the reload cannot be what changes the
  // state here.
  ASSERT_TRUE(Until([&] { return record->AdmobIntersitialCallBack == AdCallBack::TimeOut; }, 12));
  ASSERT_TRUE(Until([&] { return record->AdmobIntersitialCallBack == AdCallBack::Loaded; }, 40));
}

TEST_F(MediationTest, NoTimeOutAdvancesWhileTheTimeScaleIsZero) {
  // The banner's answer is put 100 s away so that it cannot arrive during the test and end the
  // wait.
  Ads("latency=1,banner.latency=100");
  sdk->StartMediationPlugin();
  // The timer is an object of its own in the scene, there only while its request is waiting, so
  // the test has to wait for it to appear.
  ASSERT_TRUE(Until([] { return GameObject::Find("AdmobBannerTimeOut") != nullptr; }, 10));
  auto* timer = GameObject::Find("AdmobBannerTimeOut")->GetComponent<RequestTimeOut>();
  const float left = timer->TimeOut;
  Time::SetTimeScale(0.0f);
  // Thirty real seconds are three times the 10 s time-out, so a timer running on real time would
  // have run out.
  AdvanceRealSeconds(30.0f);
  EXPECT_EQ(timer->TimeOut, left);
  EXPECT_EQ(record->AdmobBannerCallBack, AdCallBack::None);
  Time::SetTimeScale(1.0f);
  // The count goes on from where it stopped, so the remainder read before the pause, plus a
  // little, is enough to end it.
  AdvanceGameSeconds(left + 0.1f);
  EXPECT_EQ(record->AdmobBannerCallBack, AdCallBack::TimeOut);
  EXPECT_EQ(GameObject::Find("AdmobBannerTimeOut"), nullptr);  // the timer removed itself
}

// With both banners and a top position, the flag chooses which goes where: true puts the square
// one on top and the simple one at the bottom, false swaps them.
TEST_F(MediationTest, ShowBannerPlacesEachBannerByTypeAndFlag) {
  StartAndSettle();
  struct Case {
    BannerType type;
    BannerPosition position;
    bool flag;
    bool simple, square;
    mobile_ads::AdPosition simpleAt, squareAt;
  };
  using P = mobile_ads::AdPosition;
  const Case cases[] = {
      {BannerType::Both, BannerPosition::TopCenter, true, true, true, P::Bottom, P::Top},
      {BannerType::Both, BannerPosition::TopCenter, false, true, true, P::Top, P::Bottom},
      {BannerType::SimpleBanner, BannerPosition::TopCenter, true, true, false, P::Top, P::Top},
      {BannerType::SqaureBanner, BannerPosition::BottomCenter, true, false, true, P::Top,
       P::Bottom},
      {BannerType::NONE, BannerPosition::TopCenter, true, false, false, P::Top, P::Top},
  };
  // The cases share one package and build on each other. Going from both banners to the simple one
  // alone proves that a call also hides the banner it does not name.
  for (const Case& c : cases) {
    ads->ShowBanner(c.type, c.position, c.flag);
    // A failure is labelled with the type's number times ten plus the flag, which tells apart the
    // two cases that use both banners.
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.flag);
    EXPECT_EQ(admob->bannerView->visible(), c.simple);
    EXPECT_EQ(admob->sqaurebannerView->visible(), c.square);
    EXPECT_EQ(AdMobAds::SimpleBannerIsShowing, c.simple);
    EXPECT_EQ(AdMobAds::SqaureBannerIsShowing, c.square);
    // The position is checked only for a banner that shows; for a hidden one the table's entry is
    // just a filler.
    if (c.simple) {
      EXPECT_EQ(admob->bannerView->position(), c.simpleAt);
    }
    if (c.square) {
      EXPECT_EQ(admob->sqaurebannerView->position(), c.squareAt);
    }
  }
}

// Types 0 and 1 each lead to one shown interstitial and one reported event. Type 2 adds neither,
// so an unknown value set remotely quietly turns this request off.
TEST_F(MediationTest, AnAdTypeOtherThanZeroOrOneShowsAndReportsNothing) {
  StartAndSettle();
  for (const char* type : {"0", "1", "2"}) {
    Remote(CustomAdsScript::AdType, type);
    const int shows = Sdk().shows(Format::Interstitial);
    const int events = MediationEvents::Get().Count("ad");
    sdk->ShowInterstitial();
    // Used below as 0 or 1, the rise expected in both counts.
    const bool shown = std::string(type) != "2";
    EXPECT_EQ(Sdk().shows(Format::Interstitial), shows + shown) << type;
    EXPECT_EQ(MediationEvents::Get().Count("ad"), events + shown) << type;
    AdvanceGameSeconds(8.0f);  // closed and loaded again
  }
}

TEST_F(MediationTest, ARewardedVideoAskedForWithNoneLoadedShowsTheToastAndDropsItsListeners) {
  // No rewarded load can succeed, so the request below meets an empty slot.
  Ads("rewarded.fill=0");
  StartAndSettle();
  bool paid = false;
  ads->ShowRewardedVideo("Free Cash Reward", [&] { paid = true; });
  // The listener goes at the moment of the refusal. Left in the list, it would be paid by the
  // second video below.
  EXPECT_TRUE(record->VideoRewardCallBack.empty());
  ASSERT_FALSE(android_services::AndroidServices::Get().toasts.empty());
  EXPECT_EQ(android_services::AndroidServices::Get().toasts.back(), "No Video Available");
  Ads("rewarded.fill=1");
  // The longest retry delay is 64 s, so 70 s is enough for a retry to happen and its load to
  // arrive whatever attempt was reached.
  AdvanceGameSeconds(70.0f);  // the retry loads one; the old request never pays
  ASSERT_TRUE(sdk->IsVideoLoaded());
  bool second = false;
  ads->ShowRewardedVideo("Box Reward", [&] { second = true; });
  AdvanceGameSeconds(7.0f);
  EXPECT_TRUE(second);
  EXPECT_FALSE(paid);
}

// The first check keeps its own callback and runs to its end, while the second is dropped without
// an answer, so a caller must not wait for one.
TEST_F(MediationTest, ASecondPingCheckWhileOneRunsIsIgnoredAndItsCallbackNeverCalled) {
  auto* checker = GameObject::Create("Ping")->AddComponent<InternetConnectivity>();
  // Counters are used instead of flags so that a callback called twice would show too.
  int first = 0, second = 0;
  bool ok = false;
  checker->CheckInternetConnection(1.0f, 120, [&](bool good, std::int64_t) {
    ++first;
    ok = good;
  });
  checker->CheckInternetConnection(1.0f, 120, [&](bool, std::int64_t) { ++second; });
  AdvanceRealSeconds(3.0f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_TRUE(ok);  // 40 ms on the default network
  // The checker removes its whole object once it has answered, so the pointer above must not be
  // used after this.
  EXPECT_EQ(GameObject::Find("Ping"), nullptr);
}

// Both limits are strict: 1024 MB fails the first gate and 1025 passes it, and 2048 fails the
// second while 2049 passes.
TEST_F(MediationTest, TheMemoryGatesFailAtExactly1024And2048Megabytes) {
  struct Case {
    int mb;
    bool valid, above2GB;
  };
  for (const Case& c : {Case{512, false, false}, Case{1024, false, false}, Case{1025, true, false},
                        Case{2048, true, false}, Case{2049, true, true}}) {
    SystemInfo::SetSystemMemorySize(c.mb);
    EXPECT_EQ(sdk->IsDeviceValid(), c.valid) << c.mb;
    EXPECT_EQ(sdk->IsDeviceAbove2GB(), c.above2GB) << c.mb;
  }
  SystemInfo::SetSystemMemorySize(1024);
  sdk->DeviceCheck = false;
  // With this switched off, even 4096 MB is not reported as above 2 GB, although 2049 was in the
  // loop. The answer does not rest on the memory size alone.
  sdk->DeviceAbove2GB = false;
  SystemInfo::SetSystemMemorySize(4096);
  EXPECT_TRUE(sdk->IsDeviceValid());
  EXPECT_FALSE(sdk->IsDeviceAbove2GB());
}

TEST_F(MediationTest, ALowMemoryDeviceNeverStartsTheAdsSdkAndEveryRequestTimesOut) {
  // Exactly 1024 MB still fails the gate, so this is the largest size at which the ads SDK is kept
  // from starting.
  SystemInfo::SetSystemMemorySize(1024);
  // The requests still go out one after another and each waits its full 10 s, so start-up, four
  // time-outs and 1 s to spare make 48 s.
  StartAndSettle(7.0f + 4 * 10.0f + 1.0f);
  EXPECT_EQ(plugins->AdmobIsInitialized, InitializationProcess::Failed);
  EXPECT_TRUE(Sdk().loads().empty());
  EXPECT_EQ(record->AdmobRewardedCallBack, AdCallBack::TimeOut);
  // One for each format in the sequence: banner, square banner, interstitial and rewarded.
  EXPECT_EQ(sdk->requestTimeOuts, 4);
  EXPECT_TRUE(CustomAdsScript::IsPluginInitialized);  // the boot screen goes on all the same
}

TEST_F(MediationTest, PlatformFailuresAreLoggedAndTheAdvertisingIdIsEmpty) {
  auto& android = android_services::AndroidServices::Get();
  // With all four services failing, each call below has to return normally instead of letting the
  // failure reach the game.
  android.failToast = android.failDialog = android.failActivity = android.failAdvertisingId = true;
  sdk->ShowToast("hello");
  sdk->ShowDialog([] {});
  sdk->OpenInternetSettings();
  EXPECT_EQ(sdk->GetAndroidAdvertiserId(), "");
  // Only the dialog and the activity work again from here; the rest of the test does not use the
  // other two.
  android.failDialog = android.failActivity = false;
  bool ok = false;
  sdk->ShowDialog([&] { ok = true; });
  EXPECT_EQ(android.dialog.title, "No Internet Connection");
  // The activity stays paused while the dialog is up. Pressing its button both runs the callback
  // and resumes the activity.
  EXPECT_TRUE(android.activityPaused);
  ASSERT_TRUE(android.PressDialogButton());
  EXPECT_TRUE(ok);
  EXPECT_FALSE(android.activityPaused);
  sdk->OpenInternetSettings();
  EXPECT_EQ(android.startedActivities.back(), "android.settings.WIFI_SETTINGS");
}

}  // namespace
