/*
 * Central access point of the ad package: it starts the service launch, loads the first ads in a
 * configured order and forwards show requests to the AdMob adapter. StartMediationPlugin sets two
 * routines going side by side, the launch itself and StartLoadingAds, which waits for the AdMob
 * state before requesting anything. Requests go one at a time, and
 * AdsManager::CurrentRequestInProcess carries each outcome from RequestAdWrapper back to the loop
 * in StartRequestingAds. The show methods reach the adapter through adsManager and do nothing when
 * either is absent.
 */
#include "game/mediation/SDKManager.h"

#include "game/mediation/AdMobAds.h"
#include "game/mediation/AdsManager.h"
#include "game/mediation/CustomAdsScript.h"
#include "game/mediation/InternetConnectivity.h"
#include "game/mediation/MediationSeams.h"
#include "game/mediation/PluginsInitializerScript.h"
#include "game/mediation/Print.h"
#include "game/mediation/RequestTimeOut.h"
#include "platform/android_services/AndroidServices.h"

using namespace engine;

namespace {
// The device gates, in megabytes of system memory.
constexpr int kLowMemoryMB = 1024;
constexpr int kTwoGigabytesMB = 2048;
// The connection check of the package: a reply within 120 ms inside one second.
constexpr float kPingTimeOut = 1.0f;
// InternetConnectivity compares with less-than, so a reply of 119 ms passes and one of 120 ms does
// not.
constexpr std::int64_t kPingLimitMs = 120;

// Ties a name used in the load order to the name of its time-out object and its log line. A new
// request needs a row here, a case in StateOf and a call in RequestAdWrapper.
struct RequestRow {
  const char* request;
  const char* timer;
  const char* logLine;
};
constexpr RequestRow kRequests[] = {
    {"AdmobBanner", "AdmobBannerTimeOut", "Loading AdmobBanner........."},
    {"AdmobSqaureBanner", "AdmobSqaureBannerTimeOut", "Loading AdmobSqaureBanner........."},
    {"AdmobIntersitial", "AdmobIntersitialTimeOut", "Loading AdmobIntersitial........."},
    {"AdmobRewardedVideo", "AdmobRewardedVideoTimeOut", "Loading AdmobRewardedVideo........."},
};

// The states that end a wait. Any other state keeps both the load loop and RequestAdWrapper
// waiting.
bool IsOutcome(AdCallBack s) {
  return s == AdCallBack::Loaded || s == AdCallBack::Failed || s == AdCallBack::TimeOut;
}

AdMobAds* Adapter(AdsManager* ads) {
  return ads ? ads->AdmobManager.get() : nullptr;
}
}  // namespace

void SDKManager::DeclareOperations(OperationBuilder<SDKManager>& ops) {
  // The name must be the same string that AppOpenForMainMenu passes to Invoke.
  ops.Add("MarkAppOpenShown", &SDKManager::MarkAppOpenShown);
}

void SDKManager::Awake() {
  // The first manager stays the shared one; a second returns here before it can touch Instance or
  // the flags.
  if (Instance) return;
  Instance = this;
  // A new run: nothing is on screen and the start-up app-open step has not happened.
  IsAdShowing = false;
  AppOpenShownOnMainMenu = false;
}

void SDKManager::SendError(const std::string& prefix, const std::exception& e) {
  MediationEvents::Get().SendErrorsEvent(prefix + e.what());
}

void SDKManager::StartMediationPlugin() {
  // The launch routine runs on the plugins component, the ad loading on this one. Without a
  // plugins component StartLoadingAds does not wait either.
  if (PluginsInitializerScript* plugins = pluginsInitializerScript.get())
    plugins->StartCoroutine(plugins->StartInitializingPlugins());
  StartCoroutine(StartLoadingAds());
}

// Shows the app-open ad if the caller allows it and one is loaded. MarkAppOpenShown follows a
// second later in both cases, so the start-up step also completes without an ad.
void SDKManager::AppOpenForMainMenu(bool condition) {
  if (condition && adsManager && adsManager->AppOpenCallBack == AdCallBack::Loaded)
    adsManager->ShowAppOpen();
  Invoke("MarkAppOpenShown", 1.0f);
}

// With DeviceCheck off, every device passes. With it on, memory must exceed the limit: 1024 MB
// fails and 1025 MB passes.
bool SDKManager::IsDeviceValid() const {
  return !DeviceCheck || SystemInfo::systemMemorySize() > kLowMemoryMB;
}

// Here a switched-off flag means false, the reverse of IsDeviceValid, and exactly 2048 MB does not
// count as above.
bool SDKManager::IsDeviceAbove2GB() const {
  return DeviceAbove2GB && SystemInfo::systemMemorySize() > kTwoGigabytesMB;
}

// At Warning level the Info lines of Print::Message are dropped, while the warnings from
// SendErrorsEvent still pass.
void SDKManager::SetVerbose(bool value) {
  Log::SetMinimumLevel(value ? LogLevel::Info : LogLevel::Warning);
}

// --- the first load sequence ---

AdCallBack* SDKManager::StateOf(const std::string& request) {
  // Maps a request name to the live state field in AdsManager, so callers can both read and set
  // it. Null means an unknown name or no AdsManager; callers test for it before use.
  AdsManager* ads = adsManager.get();
  if (!ads) return nullptr;
  if (request == "AdmobBanner") return &ads->AdmobBannerCallBack;
  if (request == "AdmobSqaureBanner") return &ads->AdmobSquareBannerCallBack;
  if (request == "AdmobIntersitial") return &ads->AdmobIntersitialCallBack;
  if (request == "AdmobRewardedVideo") return &ads->AdmobRewardedCallBack;
  return nullptr;
}

Routine SDKManager::StartLoadingAds() {
  Ref<SDKManager> self(this);
  // A named wait: temporaries with captures inside co_await trip the compiler.
  WaitUntil started{[self] {
    PluginsInitializerScript* p = self ? self->pluginsInitializerScript.get() : nullptr;
    // Failed also ends the wait, so the load order is still worked through on a device that did
    // not pass the memory check.
    return !p || p->AdmobIsInitialized == InitializationProcess::Successfull ||
           p->AdmobIsInitialized == InitializationProcess::Failed;
  }};
  co_await started;
  for (const std::string& entry : adsOrderScriptable.AdsCallingOrder)
    Print::Message({"Ads Status", entry});
  Print::Message({"Ads Status", std::string(70, '-')});
  co_await StartRequestingAds();
}

Routine SDKManager::StartRequestingAds() {
  Print::Message({"Ads Status", "Ads Loading Started"});
  Ref<SDKManager> self(this);
  // Works on a copy because the loop is suspended between entries, and a change to the configured
  // list meanwhile would invalidate the iteration.
  const std::vector<std::string> order = adsOrderScriptable.AdsCallingOrder;
  for (const std::string& entry : order) {
    StartCoroutine(RequestAdWrapper(entry));
    if (!StateOf(entry)) {
      // A name that is no request of ours would leave the sequence waiting for an outcome
      // that never comes: it is skipped with a line instead.
      Log::Warning("ads: '", entry, "' in the load order is no ad request; skipped");
      continue;
    }
    // Holds the next request until the current one is loaded, failed or timed out. The wait also
    // ends if this manager or AdsManager is gone, which keeps the routine from hanging.
    WaitUntil answered{[self] {
      return !self || !self->adsManager || IsOutcome(self->adsManager->CurrentRequestInProcess);
    }};
    co_await answered;
  }
}

// Sends one request, starts its time-out and waits for the outcome. The name is taken by value
// because the routine uses it after its waits, when the caller's string may no longer exist.
Routine SDKManager::RequestAdWrapper(std::string request) {
  AdCallBack* state = StateOf(request);
  if (!state) co_return;
  // A row is always found, because StateOf has already rejected names other than the four in the
  // table.
  const RequestRow* row = nullptr;
  for (const RequestRow& r : kRequests)
    if (request == r.request) row = &r;
  AdsManager* ads = adsManager.get();
  if (!ads) co_return;
  // Without an adapter no request goes out; the time-out below then sets the state to TimeOut and
  // the sequence moves on.
  if (AdMobAds* admob = Adapter(ads)) {
    if (request == "AdmobBanner") admob->RequestBanners();
    if (request == "AdmobSqaureBanner") admob->RequestSqaureBanners();
    if (request == "AdmobIntersitial") admob->RequestInterstitial();
    if (request == "AdmobRewardedVideo") admob->RequestRewardBasedVideo();
  }
  // Replaces the outcome of the previous request. If its Loaded stayed here, the wait in
  // StartRequestingAds would end before this request was answered.
  ads->CurrentRequestInProcess = *state;
  // The time-out is never cancelled: it also turns a later None or Failed into TimeOut.
  Ref<AdsManager> held(ads);
  Ref<SDKManager> self(this);
  StartRequestTimeOut(row->timer, AdRequestTimeOutValue, [self, held, request] {
    // The time-out can fire long after this routine has ended, so the state is looked up again
    // through the Refs instead of keeping the pointer from above.
    AdCallBack* s = self && held ? self->StateOf(request) : nullptr;
    if (!s || *s == AdCallBack::Loaded) return;
    *s = AdCallBack::TimeOut;
    ++self->requestTimeOuts;
  });
  Print::Message({"Ads Status", row->logLine});
  WaitUntil answered{[self, request] {
    AdCallBack* s = self ? self->StateOf(request) : nullptr;
    return !s || IsOutcome(*s);
  }};
  co_await answered;
  // Looked up again after the wait because AdsManager may have gone. Copying the outcome to
  // CurrentRequestInProcess is what lets the loop in StartRequestingAds take the next entry.
  if (AdCallBack* s = StateOf(request)) {
    Print::Message({"Ads Status", request, ToString(*s)});
    if (adsManager) adsManager->CurrentRequestInProcess = *s;
  }
}

// --- show operations ---

void SDKManager::ShowAppOpen() {
  if (AdMobAds* admob = Adapter(adsManager.get())) admob->ShowOpenAd();
}

// Sets both banners on every call, so asking for one kind hides the other, and an unlisted type
// hides both. For Both, the flag alone decides the places and adPosition is ignored: true puts the
// simple banner at the bottom and the square one on top.
void SDKManager::ShowBanner(BannerType bannerType, BannerPosition adPosition,
                            bool BannerOnBottomAndSqaureBannerOnTop) {
  bool simple = false, square = false;
  BannerPosition simplePos = adPosition, squarePos = adPosition;
  switch (bannerType) {
    case BannerType::SimpleBanner:
      simple = true;
      break;
    case BannerType::SqaureBanner:
      square = true;
      break;
    case BannerType::Both:
      simple = square = true;
      simplePos = BannerOnBottomAndSqaureBannerOnTop ? BannerPosition::BottomCenter
                                                     : BannerPosition::TopCenter;
      squarePos = BannerOnBottomAndSqaureBannerOnTop ? BannerPosition::TopCenter
                                                     : BannerPosition::BottomCenter;
      break;
    default:
      break;
  }
  SetBannerStatus(simple, simplePos);
  SetSquareBannerStatus(square, squarePos);
}

void SDKManager::SetBannerStatus(bool status, BannerPosition adPosition) {
  AdMobAds* admob = Adapter(adsManager.get());
  if (!admob) return;
  // Hidden first even when it is to be shown, so a banner already on screen is taken down before
  // it appears at the new position.
  admob->HideBanner();
  if (status) {
    ShowBannerr(adPosition);
  } else {
    admob->HideBanner();
  }
}

void SDKManager::SetSquareBannerStatus(bool status, BannerPosition adPosition) {
  AdMobAds* admob = Adapter(adsManager.get());
  if (!admob) return;
  admob->HideSquareBanner();
  if (status) {
    ShowSquareBanner(adPosition);
  } else {
    admob->HideSquareBanner();
  }
}

void SDKManager::ShowBannerr(BannerPosition adPosition) {
  // Only TopCenter maps to the top; every other position ends up at the bottom.
  if (AdMobAds* admob = Adapter(adsManager.get()))
    admob->ShowBanner(adPosition == BannerPosition::TopCenter ? AdMobAds::kTop : AdMobAds::kBottom);
}

void SDKManager::ShowSquareBanner(BannerPosition adPosition) {
  if (AdMobAds* admob = Adapter(adsManager.get()))
    admob->ShowSquareBanner(adPosition == BannerPosition::TopCenter ? AdMobAds::kTop
                                                                    : AdMobAds::kBottom);
}

// The remote value picks the path: 0 for AdMob, 1 for mediation. Any other number shows nothing.
void SDKManager::ShowInterstitial() {
  const std::int64_t type = CustomAdsScript::GetRemoteValue(CustomAdsScript::AdType).LongValue();
  if (type == 0) ShowAdmobInterstital();
  if (type == 1) ShowMediationAd();
}

void SDKManager::ShowAdmobInterstital() {
  try {
    if (AdMobAds* admob = Adapter(adsManager.get())) admob->ShowInterstitial();
  } catch (const std::exception& e) {
    SendError("Error On ShowAdmobInterstital: ", e);
  }
}

// Makes the same adapter call as ShowAdmobInterstital; the prefix of a reported error tells the
// two paths apart.
void SDKManager::ShowMediationAd() {
  try {
    if (AdMobAds* admob = Adapter(adsManager.get())) admob->ShowInterstitial();
  } catch (const std::exception& e) {
    SendError("Error On ShowMediationAd: ", e);
  }
}

void SDKManager::ShowRewardedVideo() {
  try {
    // IsVideoLoaded is true only with an adapter present, which is why the next line can use the
    // pointer without a test of its own.
    if (IsVideoLoaded()) {
      Adapter(adsManager.get())->ShowRewardBasedVideo();
    } else {
      // Drops the callbacks set for this attempt, so they do not stay behind for a later video.
      if (adsManager) adsManager->VideoRewardCallBack.clear();
      ShowToast("No Video Available");
    }
  } catch (const std::exception& e) {
    SendError("Error On ShowRewardedVideo: ", e);
  }
}

bool SDKManager::IsInterstitialLoaded() const {
  AdMobAds* admob = Adapter(adsManager.get());
  return admob && admob->IsInterstitialLoaded();
}

bool SDKManager::IsVideoLoaded() const {
  AdMobAds* admob = Adapter(adsManager.get());
  return admob && admob->IsVideoLoaded();
}

// Does nothing but log; the arguments are ignored.
void SDKManager::ShowNativeAds(int, Transform*) {
  Print::Message({"Error In", "Native_AddOn does not exist in this project"});
}

void SDKManager::HideNativeAd(int) {
  Print::Message({"Error In", "Native_AddOn does not exist in this project"});
}

// --- utilities ---

void SDKManager::StartRequestTimeOut(const std::string& timerName, int seconds,
                                     std::function<void()> callback) {
  // Each time-out gets an object of its own, which RequestTimeOut removes after the callback.
  // Several can therefore run at once without sharing a countdown.
  GameObject* go = GameObject::Create(timerName);
  go->AddComponent<RequestTimeOut>()->StartTimer(seconds, std::move(callback));
}

void SDKManager::CheckInternetPing(const std::string& name,
                                   std::function<void(bool, std::int64_t)> callback) {
  // A new object for each check means that the busy guard in InternetConnectivity cannot swallow a
  // second call and its callback. The object destroys itself after reporting.
  GameObject* go = GameObject::Create(name);
  go->AddComponent<InternetConnectivity>()->CheckInternetConnection(kPingTimeOut, kPingLimitMs,
                                                                    std::move(callback));
}

void SDKManager::ShowToast(const std::string& message) {
  try {
    android_services::AndroidServices::Get().ShowToast(message);
  } catch (const std::exception& e) {
    Print::Message({"Error In", "Toast", e.what()});
  }
}

// Pauses the activity, shows an alert with a single button and resumes when that button is
// pressed. A std::exception on the way is logged and not passed to the caller.
void SDKManager::ShowDialog(std::function<void()> onOkClicked) {
  auto& android = android_services::AndroidServices::Get();
  try {
    android.PauseActivity();
    android_services::Dialog dialog;
    dialog.title = "No Internet Connection";
    dialog.message = "No Internet Connection, Please Connect To Internet To Proceed";
    dialog.button = "OK";
    // The button's handler is what resumes the activity, so the dialog must not be dismissible in
    // another way.
    dialog.cancelable = false;
    // Copies the callback because the button is pressed after this method has returned. The
    // callback runs before the activity resumes.
    dialog.onPositive = [onOkClicked] {
      if (onOkClicked) onOkClicked();
      android_services::AndroidServices::Get().ResumeActivity();
    };
    android.ShowAlert(std::move(dialog));
  } catch (const std::exception& e) {
    Print::Message({"Error In", "Show Internet Dialogue", e.what()});
  }
}

void SDKManager::OpenInternetSettings() {
  try {
    android_services::AndroidServices::Get().StartActivity("android.settings.WIFI_SETTINGS");
  } catch (const std::exception& e) {
    Print::Message({"Error In", "OpenInternetSettings", e.what()});
  }
}

// Returns an empty string when the lookup throws, so callers must treat that as having no
// identifier.
std::string SDKManager::GetAndroidAdvertiserId() {
  try {
    return android_services::AndroidServices::Get().AdvertisingId();
  } catch (const std::exception& e) {
    Print::Message({"Error In", "GetAndroidAdvertiserId", e.what()});
    return "";
  }
}
