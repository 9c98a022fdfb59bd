/*
 * Loads, shows and destroys banner, interstitial, rewarded and app-open ads through the mobile ads
 * SDK. InitializeAdmob comes first, as the requests return at once until the start-up state reads
 * Successfull. A request destroys the old ad and starts a load, whose result is queued to the main
 * thread for the active AdmobEventListener, as are paid and full-screen events. The shows use the
 * ad held in a member and can be held back by a remote flag or a device check, neither of which
 * stops a load.
 */
#include "game/mediation/AdMobAds.h"

#include "game/mediation/AdmobEventListener.h"
#include "game/mediation/AdsManager.h"
#include "game/mediation/CustomAdsScript.h"
#include "game/mediation/MediationSeams.h"
#include "game/mediation/PluginsInitializerScript.h"
#include "game/mediation/Print.h"
#include "game/mediation/SDKManager.h"
#include "game/mediation/ThreadDispatcher.h"

using namespace engine;
namespace ma = mobile_ads;

namespace {
// The adaptive banner spans the screen's width.
constexpr int kScreenWidth = 1280;

// Everything the SDK hands over is copied on its thread and read on the main thread only.
template <class F>
void OnMain(F&& step) {
  // The listener is looked up when the step runs, not when it is queued, so a step that finds no
  // active listener is dropped.
  ThreadDispatcher::Enqueue([step = std::forward<F>(step)] {
    if (AdmobEventListener* listener = AdmobEventListener::Active()) step(*listener);
  });
}

// The format is fixed at subscription, since the value from the SDK is passed on without it. The
// value is captured as a copy because the queued step runs after the SDK's callback may have
// returned.
std::function<void(const ma::AdValue&)> PaidHandler(AdFormat format) {
  return [format](const ma::AdValue& v) {
    ma::AdValue copy = v;
    OnMain([copy, format](AdmobEventListener& l) { l.OnPaid(copy, format); });
  };
}

// Wires the events the full-screen formats share. The handlers passed in run on the main thread,
// so they may touch the listener's state directly.
template <class Ad>
void SubscribeFullScreen(Ad& ad, AdFormat format, std::function<void(AdmobEventListener&)> closed,
                         std::function<void(AdmobEventListener&, const ma::AdError&)> failed) {
  ad.OnAdFullScreenContentClosed = [closed] { OnMain(closed); };
  ad.OnAdFullScreenContentFailed = [failed](const ma::AdError& e) {
    ma::AdError copy = e;
    OnMain([failed, copy](AdmobEventListener& l) { failed(l, copy); });
  };
  ad.OnAdPaid = PaidHandler(format);
}
}  // namespace

void AdMobAds::Awake() {
  SimpleBannerIsShowing = false;
  SqaureBannerIsShowing = false;
}

double AdMobAds::Now() {
  // Real time keeps running when the game clock is slowed or stopped. loadTime must come from this
  // same clock, because IsAdAvailable subtracts the two.
  return Runtime::Current().time().realtimeSinceStartup;
}

// Null without an SDKManager. Callers then use defaults: an adaptive banner, landscape for the
// app-open ad and the position passed to the show call.
AdsManager* AdMobAds::Record() {
  SDKManager* sdk = SDKManager::Instance.get();
  return sdk ? sdk->adsManager.get() : nullptr;
}

// InProgress and Failed both count as not started, so a request made too early is dropped, not
// queued; the caller has to ask again.
bool AdMobAds::SdkStarted() const {
  SDKManager* sdk = SDKManager::Instance.get();
  PluginsInitializerScript* p = sdk ? sdk->pluginsInitializerScript.get() : nullptr;
  return p && p->AdmobIsInitialized == InitializationProcess::Successfull;
}

// Checked by the show methods, not by the requests, so ads can still load while shows are held
// back. Without an SDKManager there is nothing to consult and the answer is false.
bool AdMobAds::ShowsHeldBack() {
  SDKManager* sdk = SDKManager::Instance.get();
  if (!sdk) return false;
  return CustomAdsScript::GetRemoteValue(CustomAdsScript::ReviewBool).BooleanValue() ||
         !sdk->IsDeviceValid();
}

// Coming back to the app offers an app-open ad. A full-screen ad can itself pause the app, so
// IsAdShowing keeps its closing from bringing up another ad while the flag is set.
void AdMobAds::OnApplicationPause(bool paused) {
  if (!paused && !SDKManager::IsAdShowing) ShowOpenAd();
}

// Replaces the configured units with the SDK's test units; both banner shapes share one.
void AdMobAds::SetAdIDs() {
  AdmobBannerId = ma::test_units::kBanner;
  AdmobSquareBannerId = ma::test_units::kBanner;
  AdmobInterstitialId = ma::test_units::kInterstitial;
  AdmobRewardedId = ma::test_units::kRewarded;
  AdmobAppOpenId = ma::test_units::kAppOpen;
  AdmobNativeAdsId = ma::test_units::kNativeAdvanced;
}

void AdMobAds::InitializeAdmob() {
  SDKManager* sdk = SDKManager::Instance.get();
  PluginsInitializerScript* plugins = sdk ? sdk->pluginsInitializerScript.get() : nullptr;
  if (!plugins) return;
  // Set before the SDK is called, so that a failure caught below overwrites it and is not
  // overwritten by it.
  plugins->AdmobIsInitialized = InitializationProcess::InProgress;
  // The requests read these ids when they build an ad, so the switch to test units has to happen
  // before the first load.
  if (sdk->InTestingMode) SetAdIDs();
  try {
    ma::MobileAds::Initialize([](const ma::InitializationStatus&) {
      OnMain([](AdmobEventListener& l) { l.OnAdmobInitialized(); });
    });
  } catch (const std::exception& e) {
    plugins->AdmobIsInitialized = InitializationProcess::Failed;
    MediationEvents::Get().SendErrorsEvent(std::string("Error On MobileAds.Initialize: ") +
                                           e.what());
  }
}

// --- loads ---

void AdMobAds::SubscribeBanner(ma::BannerView& view, bool square) {
  // The handlers capture the shape and not the view or this object, so they do not depend on
  // either still existing when an event arrives.
  view.OnBannerAdLoaded = [square] {
    OnMain([square](AdmobEventListener& l) { l.OnBannerLoaded(square); });
  };
  view.OnBannerAdLoadFailed = [square](const ma::LoadAdError& e) {
    ma::LoadAdError copy = e;
    OnMain([square, copy](AdmobEventListener& l) { l.OnBannerLoadFailed(square, copy); });
  };
  view.OnAdPaid = PaidHandler(square ? AdFormat::SqaureBanner : AdFormat::Banner);
}

void AdMobAds::RequestBanners() {
  if (!SdkStarted()) return;
  // Besides releasing the old view, this clears SimpleBannerIsShowing; left true, it would make
  // ShowBannerIn turn the new view away.
  DestroyBanner();
  AdsManager* record = Record();
  // The fixed 320x50 size is used only when the settings ask for it; a missing record also leads
  // to the adaptive size.
  const ma::AdSize size = record && record->SimpleBannerSize == BannerSize::Simple_320x50
                              ? ma::AdSize::Banner()
                              : ma::AdSize::AnchoredAdaptive(kScreenWidth);
  bannerView = std::make_shared<ma::BannerView>(AdmobBannerId, size, ma::AdPosition::Bottom);
  // Subscribed before LoadAd, so that a quick result cannot arrive without a handler.
  SubscribeBanner(*bannerView, false);
  bannerView->LoadAd(ma::AdRequest{});
  // A banner view shows itself once loaded unless hidden, so it stays hidden until ShowBanner.
  bannerView->Hide();
}

void AdMobAds::RequestSqaureBanners() {
  if (!SdkStarted()) return;
  // As with the simple banner, the old view and its showing flag go before the new view is made.
  DetroySqaureBanner();
  sqaurebannerView = std::make_shared<ma::BannerView>(
      AdmobSquareBannerId, ma::AdSize::MediumRectangle(), ma::AdPosition::Top);
  SubscribeBanner(*sqaurebannerView, true);
  sqaurebannerView->LoadAd(ma::AdRequest{});
  sqaurebannerView->Hide();
}

// The old ad is given up before the new one has loaded, so there is nothing to show in between and
// a failed load leaves it that way. The callback captures nothing from this object and reports
// through the listener.
void AdMobAds::RequestInterstitial() {
  if (!SdkStarted()) return;
  DestroyIntersitial();
  ma::InterstitialAd::Load(
      AdmobInterstitialId, ma::AdRequest{},
      [](std::shared_ptr<ma::InterstitialAd> ad, const ma::LoadAdError* error) {
        if (ad) return OnMain([ad](AdmobEventListener& l) { l.OnInterstitialLoaded(ad); });
        // Covers a callback with neither ad nor error: the listener then gets a default error
        // instead of a null one.
        ma::LoadAdError copy = error ? *error : ma::LoadAdError{};
        OnMain([copy](AdmobEventListener& l) { l.OnInterstitialLoadFailed(copy); });
      });
}

void AdMobAds::RequestRewardBasedVideo() {
  if (!SdkStarted()) return;
  DestroyRewardedAd();
  ma::RewardedAd::Load(AdmobRewardedId, ma::AdRequest{},
                       [](std::shared_ptr<ma::RewardedAd> ad, const ma::LoadAdError* error) {
                         // The shared pointer is captured by the queued step, which keeps the ad
                         // alive until the listener can take it.
                         if (ad)
                           return OnMain([ad](AdmobEventListener& l) { l.OnRewardedLoaded(ad); });
                         ma::LoadAdError copy = error ? *error : ma::LoadAdError{};
                         OnMain([copy](AdmobEventListener& l) { l.OnRewardedLoadFailed(copy); });
                       });
}

void AdMobAds::LoadOpenAd() {
  if (!SdkStarted()) return;
  DestroyAppOpenAd();
  Print::Message({"Ads Server CallBack", "Admob AppOpen Starting loading appopen ad"});
  AdsManager* record = Record();
  ma::AppOpenAd::Load(
      AdmobAppOpenId, record ? record->AppOpenScreenOrientation : ma::ScreenOrientation::Landscape,
      ma::AdRequest{}, [](std::shared_ptr<ma::AppOpenAd> ad, const ma::LoadAdError* error) {
        if (ad) return OnMain([ad](AdmobEventListener& l) { l.OnAppOpenLoaded(ad); });
        // Unlike the other formats, a missing error stays null here, and the listener has to
        // expect that. The shared pointer keeps the copy alive until the queued step has run.
        std::shared_ptr<ma::LoadAdError> copy =
            error ? std::make_shared<ma::LoadAdError>(*error) : nullptr;
        OnMain([copy](AdmobEventListener& l) { l.OnAppOpenLoadFailed(copy.get()); });
      });
}

// --- shows ---

// One banner's show, the simple and the square alike: what differs is which view, flag and
// settings it uses, and the names in its log lines.
struct AdMobAds::BannerSlot {
  // These three refer to members of AdMobAds, so ShowBannerIn changes the real flag and position.
  // A slot is built for one call and must not outlive the object.
  std::shared_ptr<ma::BannerView>& view;
  bool& showing;
  int& lastPosition;
  // Pointers to members name a field without needing an AdsManager yet, so a slot can be built
  // even when Record() returns null; ShowBannerIn checks before applying them.
  AdCallBack AdsManager::*state;
  bool AdsManager::*useFixed;
  Vector2 AdsManager::*fixedAt;
  const char* name;
  const char* positionName;
  const char* errorText;
};

void AdMobAds::ShowBannerIn(const BannerSlot& slot, int position) {
  try {
    if (ShowsHeldBack()) return;
    AdsManager* record = Record();
    Print::Message(
        {"Ads Call", slot.name, ToString(record ? record->*slot.state : AdCallBack::None)});
    // A banner already on screen is left where it is; to move it, hide it first and show it again.
    // The call was logged above even when nothing comes of it.
    if (!slot.view || slot.showing) return;
    slot.showing = true;
    slot.lastPosition = position;
    // A fixed position from the settings wins over the one passed in. Otherwise the argument is
    // cast directly, so it must be a value of ma::AdPosition.
    if (record && record->*slot.useFixed) {
      const Vector2 at = record->*slot.fixedAt;
      slot.view->SetPosition(static_cast<int>(at.x), static_cast<int>(at.y));
    } else {
      slot.view->SetPosition(static_cast<ma::AdPosition>(position));
    }
    slot.view->Show();
    Print::Message({"Ads Call", slot.positionName, position == kTop ? "Top" : "Bottom"});
  } catch (const std::exception& e) {
    MediationEvents::Get().SendErrorsEvent(std::string(slot.errorText) + e.what());
  }
}

// Passes the simple banner's own view, flag and settings; the shared steps are in ShowBannerIn.
void AdMobAds::ShowBanner(int position) {
  ShowBannerIn(
      {bannerView, SimpleBannerIsShowing, simplebanneradposition, &AdsManager::AdmobBannerCallBack,
       &AdsManager::UseSimpleBannerFixedPosition, &AdsManager::SimpleBannerPosition, "Admob Banner",
       "Admob Banner Position", "Error On ShowBanner: "},
      position);
}

void AdMobAds::ShowSquareBanner(int position) {
  ShowBannerIn({sqaurebannerView, SqaureBannerIsShowing, sqaurebanneradposition,
                &AdsManager::AdmobSquareBannerCallBack, &AdsManager::UseSqaureBannerFixPosition,
                &AdsManager::SqaureBannerPosition, "Admob Square Banner",
                "Admob Square Banner Position", "Error On ShowSquareBanner: "},
               position);
}

void AdMobAds::HideBanner() {
  try {
    // Does nothing unless the banner is marked as showing. Clearing the flag is what allows the
    // next ShowBanner, and the view stays loaded for it.
    if (!bannerView || !SimpleBannerIsShowing) return;
    SimpleBannerIsShowing = false;
    bannerView->Hide();
  } catch (const std::exception& e) {
    MediationEvents::Get().SendErrorsEvent(std::string("Error On HideBanner: ") + e.what());
  }
}

void AdMobAds::HideSquareBanner() {
  try {
    if (!sqaurebannerView || !SqaureBannerIsShowing) return;
    SqaureBannerIsShowing = false;
    sqaurebannerView->Hide();
  } catch (const std::exception& e) {
    MediationEvents::Get().SendErrorsEvent(std::string("Error On HideSquareBanner: ") + e.what());
  }
}

void AdMobAds::ShowInterstitial() {
  if (ShowsHeldBack()) return;
  // Sent before looking for an ad, so it counts attempts, including those that find none;
  // Impression follows only after Show has been called.
  MediationEvents::Get().SendAdsEvent(AdsType::Admob, AdsCall::ShowCall);
  if (!interstitial) return;
  const bool ready = interstitial->CanShowAd();
  Print::Message({"Ads Call", "Admob Intersitial", ready ? "True" : "False"});
  if (!ready) {
    Print::Message({"Ads Call", "Admob Intersitial is not ready"});
    return;
  }
  // Raised only past the ready check. Raised without an ad, it would keep OnApplicationPause from
  // offering the app-open ad.
  SDKManager::IsAdShowing = true;
  interstitial->Show();
  MediationEvents::Get().SendAdsEvent(AdsType::Admob, AdsCall::Impression);
}

void AdMobAds::ShowRewardBasedVideo() {
  if (ShowsHeldBack() || !rewardBasedVideo) return;
  const bool ready = rewardBasedVideo->CanShowAd();
  Print::Message({"Ads Call", "Admob Rewarded Video", ready ? "True" : "False"});
  if (!ready) {
    Print::Message({"Ads Call", "Admob Rewarded Video is not ready"});
    return;
  }
  SDKManager::IsAdShowing = true;
  // The reward arrives through this callback, separately from the closed event, so closing the
  // video does not by itself report a reward.
  rewardBasedVideo->Show([](const ma::Reward& reward) {
    ma::Reward copy = reward;
    OnMain([copy](AdmobEventListener& l) { l.OnUserEarnedReward(copy); });
  });
}

// A loaded ad expires: if loadTime is 100, it is available while Now() is below 100 plus
// kAppOpenLifetime. An ad exactly that old is refused.
bool AdMobAds::IsAdAvailable() const {
  return request_appOpenAd && Now() - loadTime < kAppOpenLifetime;
}

void AdMobAds::ShowOpenAd() {
  if (ShowsHeldBack()) return;
  // Read once, so the decision and the log line agree even if the ad expires between them.
  const bool available = IsAdAvailable();
  if (!available || isShowingAd) {
    Print::Message({"Ads Server CallBack", "Admob AppOpen not available", "IsAdAvailable",
                    available ? "True" : "False", "isShowingAd", isShowingAd ? "True" : "False"});
    return;
  }
  Print::Message({"Ads Server CallBack", "Admob AppOpen shown"});
  try {
    request_appOpenAd->Show();
  } catch (const std::exception& e) {
    MediationEvents::Get().SendErrorsEvent(std::string("Error On ShowOpenAd: ") + e.what());
  }
}

// --- destroys ---

void AdMobAds::DestroyBanner() {
  // Destroy releases the ad in the SDK, while reset only drops this object's reference. With no
  // view held, just the flag is cleared, so the method can be called repeatedly.
  if (bannerView) bannerView->Destroy();
  bannerView.reset();
  SimpleBannerIsShowing = false;
}

void AdMobAds::DetroySqaureBanner() {
  if (sqaurebannerView) sqaurebannerView->Destroy();
  sqaurebannerView.reset();
  SqaureBannerIsShowing = false;
}

void AdMobAds::DestroyIntersitial() {
  // Destroy must come before reset, since afterwards there is no pointer left to call it on.
  if (interstitial) interstitial->Destroy();
  interstitial.reset();
}

void AdMobAds::DestroyRewardedAd() {
  if (rewardBasedVideo) rewardBasedVideo->Destroy();
  rewardBasedVideo.reset();
}

void AdMobAds::DestroyAppOpenAd() {
  if (request_appOpenAd) request_appOpenAd->Destroy();
  request_appOpenAd.reset();
}

// The listener's subscriptions of full-screen ads live here, beside the SDK-thread halves.
void SubscribeInterstitial(ma::InterstitialAd& ad) {
  SubscribeFullScreen(
      ad, AdFormat::Interstitial, [](AdmobEventListener& l) { l.OnInterstitialClosed(); },
      [](AdmobEventListener& l, const ma::AdError& e) { l.OnInterstitialFailedToShow(e); });
}

void SubscribeRewarded(ma::RewardedAd& ad) {
  // A video that fails to show is counted and then handled as closed, so the steps after closing
  // run in both cases. The count changes on the main thread, because SubscribeFullScreen queues
  // this handler.
  SubscribeFullScreen(
      ad, AdFormat::Rewarded, [](AdmobEventListener& l) { l.OnRewardedClosed(); },
      [](AdmobEventListener& l, const ma::AdError&) {
        ++l.showFailures;
        l.OnRewardedClosed();
      });
}

void SubscribeAppOpen(ma::AppOpenAd& ad) {
  // Closing and failing share one listener method, told apart by the first argument. The error
  // pointer refers to the queued step's copy and is valid only during the call.
  SubscribeFullScreen(
      ad, AdFormat::AppOpen, [](AdmobEventListener& l) { l.OnAppOpenClosed(false, nullptr); },
      [](AdmobEventListener& l, const ma::AdError& e) { l.OnAppOpenClosed(true, &e); });
  // Only this format reports opening, so the handler is added here and not in SubscribeFullScreen.
  ad.OnAdFullScreenContentOpened = [] {
    OnMain([](AdmobEventListener& l) { l.OnAppOpenOpened(); });
  };
}
