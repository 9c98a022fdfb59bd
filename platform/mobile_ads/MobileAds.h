#pragma once
// A stand-in for the mobile ads SDK: initialise, then load, show, hide and destroy ads of five
// formats. As on a phone, every event reaches the app on the SDK's own worker thread, never on
// the main thread; the app must hand it to its main-thread queue before touching any state.
//
// Behind it sits a small simulation, configurable per format (fill rate, load latency, load
// error codes, show failures, early-closed videos, throwing event data, no network), from
// `mobile-ads.json` in the data folder and from `drovane --ads SPEC`. Its random draws are made
// on the main thread from the runtime's seed, and its clock is the runtime's real time, so a
// run is the same for the same seed. Each frame the main thread hands the events that have come
// due to the worker and waits until the worker has delivered them: the events still arrive on
// the worker thread, but always in the same frame.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "platform/SdkThread.h"

namespace mobile_ads {

enum class Format { Banner = 0, SquareBanner, Interstitial, Rewarded, AppOpen, Count };
inline constexpr int kFormatCount = static_cast<int>(Format::Count);
const char* FormatName(Format f);

// The ad network's own error codes.
inline constexpr int kErrorInternal = 0;
inline constexpr int kErrorInvalidRequest = 1;
inline constexpr int kErrorNetwork = 2;
inline constexpr int kErrorNoFill = 3;
inline constexpr int kErrorAdNotReady = 4;

// The published sample ad units: requests to them always come back as test ads.
namespace test_units {
inline constexpr const char* kAppId = "ca-app-pub-3940256099942544~3347511713";
inline constexpr const char* kBanner = "ca-app-pub-3940256099942544/6300978111";
inline constexpr const char* kInterstitial = "ca-app-pub-3940256099942544/1033173712";
inline constexpr const char* kRewarded = "ca-app-pub-3940256099942544/5224354917";
inline constexpr const char* kAppOpen = "ca-app-pub-3940256099942544/9257395921";
inline constexpr const char* kNativeAdvanced = "ca-app-pub-3940256099942544/2247696110";
}  // namespace test_units

struct FormatSettings {
  double fillRate = 1.0;     // chance that a load comes back with an ad
  double latency = 1.0;      // real seconds from the request to its outcome
  int errorCode = -1;        // >= 0: every load fails with this code
  bool showFails = false;    // a show is refused with an internal error
  bool closesEarly = false;  // rewarded: the viewer closes the video halfway, unrewarded
  bool dataThrows = false;   // the event's data throws when the app reads it
  double length = 5.0;       // real seconds a full-screen ad stays up (headless)
};

struct Settings {
  FormatSettings formats[kFormatCount];
  bool network = true;           // false: every load fails with a network error
  bool initializeFails = false;  // the SDK's start throws
  FormatSettings& of(Format f) { return formats[static_cast<int>(f)]; }
  const FormatSettings& of(Format f) const { return formats[static_cast<int>(f)]; }
};

// SPEC: comma-separated items, each a fault preset (none, nofill, slowfill, loaderror,
// showfail, earlyclose, throw, nonet) or KEY=VALUE for every format or FORMAT.KEY=VALUE for one
// (formats banner, square, interstitial, rewarded, appopen; keys fill, latency, error, showfail,
// earlyclose, throw, length; global network=0|1, init=ok|fail). False with a reason on error;
// the items before the bad one stay applied.
bool ApplySpec(Settings& settings, const std::string& spec, std::string* error);
// {"network": true, "rewarded": {"fill": 0.5, "latency": 2}, ...}; the same keys as SPEC.
bool ApplyFile(Settings& settings, const std::filesystem::path& file, std::string* error);
// The fault presets, in the order the fault table lists them.
const std::vector<std::string>& FaultPresets();

// Thrown by event data under the `throw` fault.
struct CorruptEventData : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ResponseInfo {
  std::string responseId;
  std::string adapter = "MobileAdsStandIn";
  std::string ToString() const {
    return "{ResponseId: " + responseId + ", Adapter: " + adapter + "}";
  }
};

struct AdError {
  int code = kErrorInternal;
  std::string message;
  std::string domain = "com.drovane.mobileads";
  bool corrupt = false;
  int GetCode() const { return code; }
  std::string GetMessage() const;
  std::string GetDomain() const { return domain; }
};

struct LoadAdError : AdError {
  ResponseInfo response;
  ResponseInfo GetResponseInfo() const;
};

struct AdValue {
  enum class PrecisionType { Unknown = 0, Estimated, PublisherProvided, Precise };
  std::int64_t valueMicros = 0;
  std::string currencyCode = "USD";
  PrecisionType precision = PrecisionType::Estimated;
  bool corrupt = false;
  std::int64_t Value() const;
  const std::string& CurrencyCode() const { return currencyCode; }
};

struct Reward {
  std::string Type = "coins";
  double Amount = 1.0;
};

enum class AdPosition { Top = 0, Bottom = 1 };
struct AdSize {
  int width = 320, height = 50;
  bool adaptive = false;
  static AdSize Banner() { return {320, 50, false}; }
  static AdSize MediumRectangle() { return {300, 250, false}; }
  static AdSize AnchoredAdaptive(int screenWidth) { return {screenWidth, 50, true}; }
};
struct AdRequest {};

class MobileAds;

// Handlers are set by the app on the main thread before the call that can raise them; they
// are called on the SDK's worker thread. Views are made with std::make_shared.
class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(std::string adUnitId, AdSize size, AdPosition position);
  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();
  void SetPosition(AdPosition position);
  void SetPosition(int x, int y);

  std::function<void()> OnBannerAdLoaded;
  std::function<void(const LoadAdError&)> OnBannerAdLoadFailed;
  std::function<void(const AdValue&)> OnAdPaid;

  // What the screen shows (main thread).
  bool visible() const { return visible_; }
  bool destroyed() const { return destroyed_; }
  bool hasAd() const { return hasAd_; }
  AdPosition position() const { return position_; }
  bool fixedPosition() const { return fixed_; }
  int x() const { return x_; }
  int y() const { return y_; }
  const AdSize& size() const { return size_; }
  Format format() const { return format_; }

 private:
  friend class MobileAds;
  std::string unit_;
  AdSize size_;
  AdPosition position_;
  Format format_;
  bool visible_ = false, hasAd_ = false, fixed_ = false;
  int x_ = 0, y_ = 0;
  std::atomic<bool> destroyed_{false};
};

// The events of a full-screen ad while it is on screen.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(const AdError&)> OnAdFullScreenContentFailed;
  std::function<void(const AdValue&)> OnAdPaid;

  bool CanShowAd() const { return !destroyed_ && !shown_; }
  void Destroy() { destroyed_ = true; }
  bool destroyed() const { return destroyed_; }
  Format format() const { return format_; }

 protected:
  friend class MobileAds;
  explicit FullScreenAd(Format f) : format_(f) {}
  void ShowAd(std::function<void(const Reward&)> onReward);
  Format format_;
  bool shown_ = false;  // an ad shows once
  std::atomic<bool> destroyed_{false};
};

class InterstitialAd : public FullScreenAd {
 public:
  InterstitialAd() : FullScreenAd(Format::Interstitial) {}
  using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, const LoadAdError*)>;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
  void Show() { ShowAd(nullptr); }
};

class RewardedAd : public FullScreenAd {
 public:
  RewardedAd() : FullScreenAd(Format::Rewarded) {}
  using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, const LoadAdError*)>;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
  void Show(std::function<void(const Reward&)> onUserEarnedReward) {
    ShowAd(std::move(onUserEarnedReward));
  }
};

enum class ScreenOrientation { Portrait = 0, Landscape = 1 };
class AppOpenAd : public FullScreenAd {
 public:
  AppOpenAd() : FullScreenAd(Format::AppOpen) {}
  using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, const LoadAdError*)>;
  static void Load(const std::string& adUnitId, ScreenOrientation orientation,
                   const AdRequest& request, LoadCallback callback);
  void Show() { ShowAd(nullptr); }
};

struct InitializationStatus {
  bool ready = true;
};

// The SDK of one runtime (a runtime service: the frame pumps its clock).
class MobileAds : public engine::RuntimeService {
 public:
  MobileAds();
  ~MobileAds() override;

  // The SDK of the current runtime, made on first use.
  static MobileAds& Get();
  // Starts the SDK; the completion arrives on the worker thread. Throws under init=fail.
  static void Initialize(std::function<void(const InitializationStatus&)> onComplete);

  Settings& settings() { return settings_; }
  void Configure(const Settings& s) { settings_ = s; }
  // Window mode: full-screen ads stay up until the viewer closes them.
  bool viewerCloses = false;

  // What is on screen (main thread): the full-screen ad and its countdown.
  struct Showing {
    Format format = Format::Count;
    double started = 0.0, length = 0.0;
    bool active = false;
  };
  const Showing& showing() const { return showing_; }
  double SecondsLeft() const;
  // A banner of the format is on screen.
  bool BannerVisible(Format f) const;
  // The viewer's close button: a rewarded video closed before its end earns nothing.
  void CloseShownAd();
  // Scenario and test hooks for the next rewarded video: "complete", "close-early", "fail".
  void ForceNextVideo(const std::string& outcome) { nextVideo_ = outcome; }

  // What happened, for tests and summaries (main thread).
  struct LoadRecord {
    Format format;
    double at;
  };
  const std::vector<LoadRecord>& loads() const { return loads_; }
  int shows(Format f) const { return shows_[static_cast<int>(f)]; }
  int rewardsEarned() const { return rewardsEarned_; }
  int videosClosedEarly() const { return closedEarly_; }
  bool initialized() const { return initialized_; }

  // Delivers on the worker every event due by `now` and waits until it has.
  void Pump(double now);
  // Delivers everything still scheduled, however far ahead (tests: "the network answers").
  void DrainAll();
  std::size_t pending() const;

  void AfterLateUpdate(float) override;
  int serviceOrder() const override { return 100; }

 private:
  friend class BannerView;
  friend class FullScreenAd;
  friend class InterstitialAd;
  friend class RewardedAd;
  friend class AppOpenAd;

  struct Job {
    double due;
    std::uint64_t seq;
    std::function<void()> deliver;  // on the worker thread
    std::function<void()> onDue;    // on the main thread, just before
  };
  void Schedule(double delay, std::function<void()> deliver, std::function<void()> onDue = nullptr);
  void DeliverDue(double limit);
  void EndShow(bool earned);
  // The outcome of one load, drawn now: nullptr for an ad, or the error.
  std::unique_ptr<LoadAdError> DrawLoad(Format f);
  void RecordLoad(Format f);
  // One load of a full-screen format: its outcome drawn now, delivered after the latency.
  template <class Ad, class Callback>
  void LoadFullScreen(Callback callback) {
    const Format f = Ad().format();
    RecordLoad(f);
    std::shared_ptr<LoadAdError> error = DrawLoad(f);
    auto ad = error ? nullptr : std::make_shared<Ad>();
    Schedule(settings_.of(f).latency, [callback, ad, error] {
      if (callback) callback(ad, error.get());
    });
  }
  void Deliver(std::vector<Job> jobs);
  double now() const { return now_; }

  Settings settings_;
  std::mt19937 rng_;
  double now_ = 0.0;
  bool initialized_ = false;
  std::uint64_t nextSeq_ = 1, nextResponse_ = 1;
  std::vector<Job> scheduled_;  // main thread only
  Showing showing_;
  std::shared_ptr<FullScreenAd> shownAd_;
  std::function<void(const Reward&)> shownReward_;
  std::string nextVideo_;
  std::vector<LoadRecord> loads_;
  std::vector<std::weak_ptr<BannerView>> banners_;
  int shows_[kFormatCount] = {};
  int rewardsEarned_ = 0, closedEarly_ = 0;

  platform_sdk::SdkThread worker_{"mobile ads", std::chrono::seconds(10)};
};

}  // namespace mobile_ads
