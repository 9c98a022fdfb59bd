/*
 * Simulates an ads SDK on its own clock. Loads and shows settle their outcome on the main thread,
 * then queue the app's callbacks as jobs through Schedule instead of calling them directly. Once a
 * frame AfterLateUpdate advances the clock, and DeliverDue takes out the due jobs, runs their
 * onDue parts on the main thread and hands their deliver parts to the worker. Settings come from
 * presets, text items or a JSON file, which all pass through ApplyItem.
 */
#include "platform/mobile_ads/MobileAds.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/core/Log.h"

namespace mobile_ads {
namespace {

// What one impression pays, in micros of a US dollar.
constexpr std::int64_t kPaidMicros[kFormatCount] = {800, 1200, 15000, 30000, 9000};
// A slow network answers long after any request's time-out.
constexpr double kSlowLatency = 30.0;
constexpr double kInitializeSeconds = 0.1;

// Indexed by the value of Format, so the order must follow that enum.
const char* const kFormatKeys[kFormatCount] = {"banner", "square", "interstitial", "rewarded",
                                               "appopen"};

// The match is case-sensitive, so "True" is refused; out is written only when a word matches.
bool ParseBool(const std::string& v, bool& out) {
  if (v == "1" || v == "true" || v == "on" || v == "yes") return out = true, true;
  if (v == "0" || v == "false" || v == "off" || v == "no") return out = false, true;
  return false;
}

// The used count refuses trailing text such as "2s", isfinite refuses "inf" and "nan", and the
// catch covers text that stod cannot convert.
bool ParseDouble(const std::string& v, double& out) {
  try {
    std::size_t used = 0;
    out = std::stod(v, &used);
    return used == v.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

// Each line assigns and then returns true through the comma operator. An unknown key or a value
// out of range falls to the last line and leaves f unchanged.
bool SetKey(FormatSettings& f, const std::string& key, const std::string& value) {
  double d = 0;
  bool b = false;
  if (key == "fill" && ParseDouble(value, d) && d >= 0 && d <= 1) return f.fillRate = d, true;
  if (key == "latency" && ParseDouble(value, d) && d >= 0) return f.latency = d, true;
  if (key == "length" && ParseDouble(value, d) && d > 0) return f.length = d, true;
  // Whole numbers from -1 up; -1 switches the forced error off again, and 2.5 is refused.
  if (key == "error" && ParseDouble(value, d) && d >= -1 && d == static_cast<int>(d))
    return f.errorCode = static_cast<int>(d), true;
  if (key == "showfail" && ParseBool(value, b)) return f.showFails = b, true;
  if (key == "earlyclose" && ParseBool(value, b)) return f.closesEarly = b, true;
  if (key == "throw" && ParseBool(value, b)) return f.dataThrows = b, true;
  return false;
}

// Presets add to what is already set, except "none", which resets everything, including the
// network and init settings.
bool ApplyPreset(Settings& s, const std::string& name) {
  auto all = [&](auto&& fn) {
    for (FormatSettings& f : s.formats)
      fn(f);
  };
  if (name == "none") return s = Settings{}, true;
  if (name == "nofill") return all([](FormatSettings& f) { f.fillRate = 0; }), true;
  if (name == "slowfill") return all([](FormatSettings& f) { f.latency = kSlowLatency; }), true;
  if (name == "loaderror")
    return all([](FormatSettings& f) { f.errorCode = kErrorInternal; }), true;
  if (name == "showfail") return all([](FormatSettings& f) { f.showFails = true; }), true;
  if (name == "earlyclose") return s.of(Format::Rewarded).closesEarly = true, true;
  if (name == "throw") return all([](FormatSettings& f) { f.dataThrows = true; }), true;
  if (name == "nonet") return s.network = false, true;
  return false;
}

// One KEY=VALUE or FORMAT.KEY=VALUE item.
bool ApplyItem(Settings& s, const std::string& item, std::string* error) {
  const auto eq = item.find('=');
  if (eq == std::string::npos) {
    if (ApplyPreset(s, item)) return true;
    if (error) *error = "unknown ads preset '" + item + "'";
    return false;
  }
  std::string key = item.substr(0, eq), value = item.substr(eq + 1);
  bool b = false;
  // A value that does not parse, as in "network=maybe", falls through to SetKey, which has no such
  // key, and so ends as a bad setting.
  if (key == "network" && ParseBool(value, b)) return s.network = b, true;
  if (key == "init" && (value == "ok" || value == "fail"))
    return s.initializeFails = value == "fail", true;
  const auto dot = key.find('.');
  bool ok = true;
  if (dot == std::string::npos) {
    for (FormatSettings& f : s.formats)
      ok = SetKey(f, key, value) && ok;
  } else {
    const std::string format = key.substr(0, dot);
    auto it = std::find(std::begin(kFormatKeys), std::end(kFormatKeys), format);
    ok = it != std::end(kFormatKeys) &&
         SetKey(s.formats[it - std::begin(kFormatKeys)], key.substr(dot + 1), value);
  }
  if (!ok && error) *error = "bad ads setting '" + item + "'";
  return ok;
}

}  // namespace

const char* FormatName(Format f) {
  const int i = static_cast<int>(f);
  return i >= 0 && i < kFormatCount ? kFormatKeys[i] : "none";
}

const std::vector<std::string>& FaultPresets() {
  static const std::vector<std::string> presets = {
      "nofill", "slowfill", "loaderror", "showfail", "earlyclose", "throw", "nonet"};
  return presets;
}

bool ApplySpec(Settings& settings, const std::string& spec, std::string* error) {
  std::stringstream in(spec);
  std::string item;
  // Items apply from left to right and later ones win: "nofill, rewarded.fill=1" leaves rewarded
  // as the one format that fills.
  while (std::getline(in, item, ',')) {
    item.erase(0, item.find_first_not_of(' '));
    // For an item of spaces only, the line above erases it all; here npos + 1 wraps to 0, and the
    // empty item is skipped.
    item.erase(item.find_last_not_of(' ') + 1);
    if (!item.empty() && !ApplyItem(settings, item, error)) return false;
  }
  return true;
}

bool ApplyFile(Settings& settings, const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    if (error) *error = "cannot read " + file.string();
    return false;
  }
  // With exceptions off, broken JSON comes back as a discarded value, which fails the object check
  // below.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object()) {
    if (error) *error = file.string() + " is not a JSON object";
    return false;
  }
  // Turns a JSON value into the text a spec would hold, true into "true" and 0.5 into "0.5", so
  // that both sources share the same checks.
  auto text = [](const nlohmann::json& v) {
    return v.is_string() ? v.get<std::string>() : v.dump();
  };
  for (auto& [key, value] : doc.items()) {
    if (value.is_object()) {
      for (auto& [k, v] : value.items())
        if (!ApplyItem(settings, key + "." + k + "=" + text(v), error)) return false;
    } else if (!ApplyItem(settings, key + "=" + text(value), error)) {
      return false;
    }
  }
  return true;
}

std::string AdError::GetMessage() const {
  if (corrupt) throw CorruptEventData("the ad error's message could not be read");
  return message;
}

ResponseInfo LoadAdError::GetResponseInfo() const {
  if (corrupt) throw CorruptEventData("the ad error's response could not be read");
  return response;
}

std::int64_t AdValue::Value() const {
  if (corrupt) throw CorruptEventData("the paid event's value could not be read");
  return valueMicros;
}

// --- the SDK ---

MobileAds::MobileAds() {
  engine::Runtime* rt = engine::Runtime::CurrentOrNull();
  rng_.seed(rt ? rt->options().seed : 1u);
  if (rt && !rt->options().dataFolder.empty()) {
    const auto file = rt->options().dataFolder / "mobile-ads.json";
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
      std::string why;
      // Loaded into a separate copy because ApplyFile keeps the items before a bad one; a failing
      // file then leaves settings_ at its defaults.
      Settings loaded;
      if (ApplyFile(loaded, file, &why)) {
        settings_ = loaded;
      } else {
        engine::Log::Warning("mobile ads: ", why, "; using the default behaviour");
      }
    }
  }
}

MobileAds::~MobileAds() = default;

MobileAds& MobileAds::Get() {
  return engine::Runtime::Current().Service<MobileAds>();
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  MobileAds& sdk = Get();
  if (sdk.settings_.initializeFails) throw std::runtime_error("the ads SDK could not start");
  // The last argument sets initialized_ on the main thread before the completion goes to the
  // worker.
  sdk.Schedule(
      kInitializeSeconds,
      [onComplete] {
        if (onComplete) onComplete(InitializationStatus{});
      },
      [&sdk] { sdk.initialized_ = true; });
}

// Runs nothing itself: even a job with zero delay waits for the next DeliverDue. A negative delay
// counts as zero.
void MobileAds::Schedule(double delay, std::function<void()> deliver, std::function<void()> onDue) {
  scheduled_.push_back(
      {now_ + std::max(0.0, delay), nextSeq_++, std::move(deliver), std::move(onDue)});
}

// Settles a load at the time of the request, so settings changed during the latency do not alter
// it. A missing network outranks a forced error code, which outranks the fill rate.
std::unique_ptr<LoadAdError> MobileAds::DrawLoad(Format f) {
  const FormatSettings& fs = settings_.of(f);
  // The draw is made whatever the outcome, so one format's faults do not shift another's luck.
  const double roll = static_cast<double>(rng_()) / static_cast<double>(rng_.max());
  auto error = [&](int code, std::string message) {
    auto e = std::make_unique<LoadAdError>();
    e->code = code;
    e->message = std::move(message);
    e->corrupt = fs.dataThrows;
    e->response.responseId = "resp-" + std::to_string(nextResponse_++);
    return e;
  };
  if (!settings_.network ||
      engine::Application::internetReachability() == engine::NetworkReachability::NotReachable)
    return error(kErrorNetwork, "Network error.");
  if (fs.errorCode >= 0) return error(fs.errorCode, "Internal error.");
  // With a fill rate of 0.25, a roll of 0.3 gives no ad and 0.2 gives one.
  if (roll >= fs.fillRate) return error(kErrorNoFill, "No fill.");
  return nullptr;
}

void MobileAds::RecordLoad(Format f) {
  loads_.push_back({f, now_});
}

void MobileAds::Pump(double now) {
  // The clock never runs backwards; an earlier time leaves it where it was.
  now_ = std::max(now_, now);
  DeliverDue(now_);
}

void MobileAds::DrainAll() {
  // Loops because an onDue step may queue more, as the end of a show queues its closed event. The
  // huge limit makes every job due without moving now_.
  while (!scheduled_.empty())
    DeliverDue(1e300);
}

std::size_t MobileAds::pending() const {
  return scheduled_.size();
}

void MobileAds::AfterLateUpdate(float) {
  if (engine::Runtime* rt = engine::Runtime::CurrentOrNull()) Pump(rt->time().realtimeSinceStartup);
}

void MobileAds::DeliverDue(double limit) {
  if (scheduled_.empty()) return;
  // Due jobs leave scheduled_ before any of them runs, since onDue may call Schedule and grow that
  // vector. What it adds waits for the next pass.
  auto split = std::stable_partition(scheduled_.begin(), scheduled_.end(),
                                     [limit](const Job& j) { return j.due > limit; });
  if (split == scheduled_.end()) return;
  std::vector<Job> due(std::make_move_iterator(split), std::make_move_iterator(scheduled_.end()));
  scheduled_.erase(split, scheduled_.end());
  // Jobs due at the same time keep the order in which they were scheduled, through seq.
  std::sort(due.begin(), due.end(), [](const Job& a, const Job& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  // All main-thread steps of the batch finish before its first callback, so hasAd_ is set when
  // OnBannerAdLoaded runs.
  for (Job& j : due)
    if (j.onDue) j.onDue();
  Deliver(std::move(due));
}

void MobileAds::Deliver(std::vector<Job> jobs) {
  std::vector<std::function<void()>> callbacks;
  callbacks.reserve(jobs.size());
  for (Job& j : jobs)
    callbacks.push_back(std::move(j.deliver));
  worker_.RunAll(std::move(callbacks));
}

double MobileAds::SecondsLeft() const {
  // Started at 10 with length 5, an ad has 3 seconds left at 12. The floor matters when it stays
  // up past its length until the viewer closes it.
  return showing_.active ? std::max(0.0, showing_.started + showing_.length - now_) : 0.0;
}

// --- banners ---

bool MobileAds::BannerVisible(Format f) const {
  // The list holds weak pointers, so it keeps no banner alive and skips views that are gone.
  for (const auto& w : banners_)
    if (auto b = w.lock(); b && b->format() == f && b->visible() && b->hasAd()) return true;
  return false;
}

// Exactly 300 by 250 is the square format; other sizes, adaptive ones included, use the banner
// settings.
BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : unit_(std::move(adUnitId)),
      size_(size),
      position_(position),
      format_(size.width == 300 && size.height == 250 ? Format::SquareBanner : Format::Banner) {}

void BannerView::LoadAd(const AdRequest&) {
  MobileAds& sdk = MobileAds::Get();
  sdk.RecordLoad(format_);
  std::shared_ptr<LoadAdError> error = sdk.DrawLoad(format_);
  const FormatSettings& fs = sdk.settings_.of(format_);
  AdValue paid{kPaidMicros[static_cast<int>(format_)], "USD", AdValue::PrecisionType::Estimated,
               fs.dataThrows};
  // Held by the job, so the view lives until its load is answered even if the app lets go of it.
  std::shared_ptr<BannerView> self = shared_from_this();
  auto& list = sdk.banners_;
  list.erase(std::remove_if(list.begin(), list.end(), [](auto& w) { return w.expired(); }),
             list.end());
  // A view that loads twice stands here twice, which does not change BannerVisible's yes or no.
  list.push_back(self);
  sdk.Schedule(
      fs.latency,
      [self, error, paid] {
        // Checked again at delivery, as the app may destroy the view during the latency.
        if (self->destroyed_) return;
        if (error) {
          if (self->OnBannerAdLoadFailed) self->OnBannerAdLoadFailed(*error);
          return;
        }
        if (self->OnBannerAdLoaded) self->OnBannerAdLoaded();
        if (self->OnAdPaid) self->OnAdPaid(paid);
      },
      [self, error] {
        // A failed reload leaves hasAd_ alone, so an ad loaded earlier stays.
        if (!self->destroyed_ && !error) self->hasAd_ = true;
      });
}

void BannerView::Show() {
  // May come before the load is answered; BannerVisible also waits for hasAd_.
  if (!destroyed_) visible_ = true;
}
void BannerView::Hide() {
  visible_ = false;
}
void BannerView::Destroy() {
  destroyed_ = true;
  visible_ = false;
}
void BannerView::SetPosition(AdPosition position) {
  position_ = position;
  fixed_ = false;
}
void BannerView::SetPosition(int x, int y) {
  x_ = x;
  y_ = y;
  fixed_ = true;
}

// --- full-screen ads ---

void InterstitialAd::Load(const std::string&, const AdRequest&, LoadCallback callback) {
  // Ad unit and request play no part: the ad class alone selects the settings.
  MobileAds::Get().LoadFullScreen<InterstitialAd>(std::move(callback));
}

void RewardedAd::Load(const std::string&, const AdRequest&, LoadCallback callback) {
  MobileAds::Get().LoadFullScreen<RewardedAd>(std::move(callback));
}

void AppOpenAd::Load(const std::string&, ScreenOrientation, const AdRequest&,
                     LoadCallback callback) {
  MobileAds::Get().LoadFullScreen<AppOpenAd>(std::move(callback));
}

void FullScreenAd::ShowAd(std::function<void(const Reward&)> onReward) {
  MobileAds& sdk = MobileAds::Get();
  std::shared_ptr<FullScreenAd> self = shared_from_this();
  const FormatSettings& fs = sdk.settings_.of(format_);
  auto fail = [&](int code, std::string message) {
    AdError e{code, std::move(message), "com.drovane.mobileads", fs.dataThrows};
    sdk.Schedule(0.0, [self, e] {
      if (self->OnAdFullScreenContentFailed) self->OnAdFullScreenContentFailed(e);
    });
  };
  std::string forced;
  // The swap takes the forced outcome and clears it, so it serves one rewarded show, even one
  // refused below.
  if (format_ == Format::Rewarded) std::swap(forced, sdk.nextVideo_);
  // A refusal here does not mark the ad as shown, so one blocked by another ad can be tried again
  // later.
  if (!CanShowAd() || sdk.showing_.active) return fail(kErrorAdNotReady, "The ad is not ready.");
  // Set before the failure check, so a show that fails still uses up the ad.
  shown_ = true;
  if (fs.showFails || forced == "fail")
    return fail(kErrorInternal, "Internal error: the ad could not be shown.");
  ++sdk.shows_[static_cast<int>(format_)];
  sdk.showing_ = {format_, sdk.now_, fs.length, true};
  sdk.shownAd_ = self;
  sdk.shownReward_ = std::move(onReward);
  AdValue paid{kPaidMicros[static_cast<int>(format_)], "USD", AdValue::PrecisionType::Estimated,
               fs.dataThrows};
  sdk.Schedule(0.0, [self, paid] {
    if (self->OnAdFullScreenContentOpened) self->OnAdFullScreenContentOpened();
    if (self->OnAdPaid) self->OnAdPaid(paid);
  });
  // EndShow queues the closed event for the same time but with a higher seq, so the opened event
  // still comes first.
  if (forced == "complete") return sdk.EndShow(true);
  if (forced == "close-early") return sdk.EndShow(false);
  if (sdk.viewerCloses) return;
  const bool early = format_ == Format::Rewarded && fs.closesEarly;
  // With length 5, an early close comes at 2.5 seconds and a full view at 5.
  const double at = early ? fs.length / 2 : fs.length;
  sdk.Schedule(at, nullptr, [&sdk, self, early] {
    // The ad may have been closed already and another one be up; this timer must end only its own.
    if (sdk.shownAd_ == self) sdk.EndShow(!early);
  });
}

void MobileAds::CloseShownAd() {
  if (!showing_.active) return;
  // Started at 10 with length 5, a close at 14 earns nothing and one at 15 earns the reward.
  EndShow(now_ >= showing_.started + showing_.length);
}

void MobileAds::EndShow(bool earned) {
  // Ad and reward are moved out and the slot is cleared at once, so another ad can show before
  // this one's closed event arrives.
  std::shared_ptr<FullScreenAd> ad = std::move(shownAd_);
  auto reward = std::move(shownReward_);
  shownAd_.reset();
  shownReward_ = nullptr;
  showing_.active = false;
  if (!ad) return;
  const bool rewarded = ad->format_ == Format::Rewarded;
  if (rewarded && earned) ++rewardsEarned_;
  if (rewarded && !earned) ++closedEarly_;
  // The reward is delivered before the closed event, so the app's closed handler can tell whether
  // it was earned.
  Schedule(0.0, [ad, reward, rewarded, earned] {
    if (rewarded && earned && reward) reward(Reward{});
    if (ad->OnAdFullScreenContentClosed) ad->OnAdFullScreenContentClosed();
  });
}

}  // namespace mobile_ads
