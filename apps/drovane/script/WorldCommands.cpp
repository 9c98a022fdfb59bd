// The world outside the game: the device (clock, network, memory, preferences), the ads SDK,
// remote config, consent and the analytics log.
#include <cstdint>

#include "apps/drovane/script/Command.h"
#include "engine/Engine.h"
#include "engine/app/DeviceClock.h"
#include "game/mediation/AdMobAds.h"
#include "game/mediation/AdmobEventListener.h"
#include "game/mediation/AdsManager.h"
#include "game/mediation/CustomAdsScript.h"
#include "game/mediation/MediationSeams.h"
#include "game/mediation/PluginsInitializerScript.h"
#include "game/mediation/SDKManager.h"
#include "platform/analytics/EventLog.h"
#include "platform/android_services/AndroidServices.h"
#include "platform/consent/Consent.h"
#include "platform/consent/DevicePreferences.h"
#include "platform/mobile_ads/MobileAds.h"
#include "platform/remote_config/RemoteConfig.h"

namespace drovane::script {
namespace {

// The ad state record's field for a format name of the scripts.
const AdCallBack* AdState(const std::string& format) {
  // Null stands for two cases, no ads manager at present or a name that is not a format, and
  // `ExpectAd` then goes on to its other words. The pointer leads into the live manager, so it is
  // for immediate use and not for keeping across a scene change.
  SDKManager* sdk = SDKManager::Instance.get();
  AdsManager* ads = sdk ? sdk->adsManager.get() : nullptr;
  if (!ads) return nullptr;
  if (format == "banner") return &ads->AdmobBannerCallBack;
  if (format == "square") return &ads->AdmobSquareBannerCallBack;
  if (format == "interstitial") return &ads->AdmobIntersitialCallBack;
  if (format == "rewarded") return &ads->AdmobRewardedCallBack;
  if (format == "appopen") return &ads->AppOpenCallBack;
  return nullptr;
}

// Tries each format value from 0 to kFormatCount - 1 and compares its `FormatName` with the text,
// so the enum has to stay contiguous from 0. `out` is written only on a match; callers must not
// read it after false.
bool FormatOf(const std::string& name, mobile_ads::Format& out) {
  for (int f = 0; f < mobile_ads::kFormatCount; ++f)
    if (name == mobile_ads::FormatName(static_cast<mobile_ads::Format>(f)))
      return out = static_cast<mobile_ads::Format>(f), true;
  return false;
}

// `expect-ad WHAT VALUE`: the package's state as a script checks it.
bool ExpectAd(const Words& w, std::string& error) {
  const std::string& what = w[1];
  const std::string& want = w[2];
  auto& sdk = mobile_ads::MobileAds::Get();
  // Numbers are compared as text: a count of 3 matches "3" but not "03" or "+3". A word that is
  // not a number simply fails with the real count in the message.
  auto count = [&](int got) {
    if (std::to_string(got) == want) return true;
    error = what + " is " + std::to_string(got);
    return false;
  };
  // The plain format words are tried first; a null result is not an error here but lets the words
  // below have their turn.
  if (const AdCallBack* state = AdState(what)) {
    if (want == ToString(*state)) return true;
    return error = what + " is " + ToString(*state), false;
  }
  mobile_ads::Format format;
  // `rfind` with position 0 tests only the start of the word, and 6 is the length of "shown.", so
  // the rest is the format name. `format` is uninitialized until `FormatOf` succeeds, which the
  // order of the && guarantees before `shows` reads it.
  if (what.rfind("shown.", 0) == 0 && FormatOf(what.substr(6), format))
    return count(sdk.shows(format));
  if (what == "videos-watched") return count(sdk.rewardsEarned());
  if (what == "videos-closed-early") return count(sdk.videosClosedEarly());
  if (what == "rewards") {
    AdmobEventListener* l = AdmobEventListener::Active();
    // Without an active listener the count is 0, so `rewards 0` passes then too.
    return count(l ? l->rewardsGiven : 0);
  }
  if (what == "errors") return count(MediationEvents::Get().Count("error"));
  if (what == "on-screen") {
    const auto& showing = sdk.showing();
    // The format is looked at only while an ad is active; otherwise the word to match is "none".
    const std::string got = showing.active ? mobile_ads::FormatName(showing.format) : "none";
    if (got == want) return true;
    return error = "on screen: " + got, false;
  }
  if (what == "toast") {
    const auto& toasts = android_services::AndroidServices::Get().toasts;
    // Only the newest toast counts. With none shown yet the text is empty, so an empty TEXT
    // matches that state, and `back()` is never called on an empty list.
    const std::string got = toasts.empty() ? "" : toasts.back();
    if (got == want) return true;
    return error = "the last toast is '" + got + "'", false;
  }
  if (what == "timer-elapsed") {
    CustomAdsScript* ads = CustomAdsScript::Instance.get();
    // No ads script counts as a timer that has not run out.
    const bool got = ads && ads->CanShowAdNow;
    // Only "yes" asks for true; every other word is taken as no.
    if (got == (want == "yes")) return true;
    return error = std::string("the interstitial timer has ") + (got ? "" : "not ") + "run out (" +
                   std::to_string(ads ? ads->AdTimeExtra : 0.0) + " s left)",
           false;
  }
  if ((what == "banner-visible" || what == "square-visible")) {
    const bool got = sdk.BannerVisible(what == "banner-visible" ? mobile_ads::Format::Banner
                                                                : mobile_ads::Format::SquareBanner);
    if (got == (want == "yes")) return true;
    return error = what + " is " + (got ? "yes" : "no"), false;
  }
  error =
      "expect-ad knows banner, square, interstitial, rewarded, appopen, shown.FORMAT, "
      "videos-watched, videos-closed-early, rewards, errors, on-screen, toast, "
      "banner-visible, square-visible";
  return false;
}

// KEY TYPE VALUE: the type is int, string or bool (and, to expect it gone, missing).
bool DevicePref(const Words& w, std::string& error, bool write) {
  const std::string& type = w[2];
  // The words include the command's name, so KEY TYPE VALUE makes four. Only `missing` may leave
  // out the value.
  if (type != "missing" && w.size() < 4) return error = "needs 3 argument(s)", false;
  const std::string text = w.size() > 3 ? w[3] : "";
  // Starts as JSON null and stays so for `missing`, which is what the comparison at the end relies
  // on.
  nlohmann::json value;
  int i = 0;
  if (type == "int") {
    if (!ToInt(text, i)) return error = "'" + text + "' is not an integer", false;
    value = i;
  } else if (type == "bool") {
    // Only the exact text "true" gives true; "yes" or "1" are stored or expected as false, without
    // an error.
    value = text == "true";
  } else if (type == "string") {
    value = text;
  } else if (type != "missing") {
    return error = "the type is int, string, bool or missing", false;
  }
  auto& prefs = consent::DevicePreferences::Get();
  if (write) {
    // Removal has to be settled before `Set`, which would otherwise be handed the null value
    // instead of the key being taken out.
    if (type == "missing") return prefs.Remove(w[1]), true;
    return prefs.Set(w[1], value), true;
  }
  // An absent key becomes JSON null, the same as the value built for `missing`, so one comparison
  // serves both cases.
  auto got = prefs.Raw(w[1]).value_or(nlohmann::json());
  // JSON equality looks at the type as well: an expected integer 1 differs from a stored string
  // "1" and from true.
  if (got == value) return true;
  return error = w[1] + " is " + (got.is_null() ? "missing" : got.dump()), false;
}

// Handlers index their words directly, so an optional word must be guarded by `w.size()` before it
// is read, as `advance-date` and `expect-event` do.
const Command kCommands[] = {
    {"date", "\"YYYY-MM-DD HH:MM\"",
     "set the device's date and time; it moves on with real time from there",
     [](Context&, const Words& w, std::string& error) {
       engine::DateTime when;
       if (!engine::DateTime::TryParseIso(w[1], when))
         return error = "date takes \"YYYY-MM-DD HH:MM\"", false;
       engine::DeviceClock::Current().Set(when);
       return true;
     }},
    {"advance-date", "DAYS [HOURS]", "move the device's clock on (negative values turn it back)",
     [](Context&, const Words& w, std::string& error) {
       int days = 0, hours = 0;
       // HOURS is parsed only when given and otherwise stays 0. The limits are 36500 days or the
       // same span in hours, 876000, either way, and they bound the sum of seconds below.
       if (!ToInt(w[1], days) || (w.size() > 2 && !ToInt(w[2], hours)) || days < -36500 ||
           days > 36500 || hours < -24 * 36500 || hours > 24 * 36500)
         return error = "advance-date takes days and optional hours", false;
       // Widening comes before the multiplication because 36500 * 86400 is 3153600000, more than a
       // 32-bit int holds. For `advance-date 1 -2` the clock moves 86400 - 7200 = 79200 seconds.
       engine::DeviceClock::Current().Advance(std::int64_t{days} * 86400 +
                                              std::int64_t{hours} * 3600);
       return true;
     }},
    {"expect-date", "\"YYYY-MM-DD HH:MM\"", "the device's clock shows that minute",
     [](Context&, const Words& w, std::string& error) {
       engine::DateTime want;
       if (!engine::DateTime::TryParseIso(w[1], want))
         return error = "expect-date takes \"YYYY-MM-DD HH:MM\"", false;
       const engine::DateTime now = engine::DateTime::Now();
       // The seconds are taken off before comparing, because the clock runs on between commands:
       // 12:30:45 counts as 12:30. A script that crosses into the next minute fails.
       if (now.AddSeconds(-now.Second()) != want)
         return error = "the device shows " + now.ToString(), false;
       return true;
     }},
    {"relaunch", "",
     "end the game as a quit would (the store written) and start it again on the same data "
     "folder, at the boot scene; the device, its clock and the ads SDK's settings carry on",
     [](Context& c, const Words&, std::string& error) { return c.relaunch(error); }},
    {"network", "on|off", "the device's network reachability",
     [](Context&, const Words& w, std::string& error) {
       if (!OnOff(w, error)) return false;
       engine::Application::SetInternetReachability(
           w[1] == "on" ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                        : engine::NetworkReachability::NotReachable);
       return true;
     }},
    {"memory", "MB", "the device's system memory",
     [](Context&, const Words& w, std::string& error) {
       int mb = 0;
       // Zero and negative sizes are refused along with text that is no number, so the device's
       // setting stays unchanged.
       if (!ToInt(w[1], mb) || mb <= 0) return error = "memory takes megabytes", false;
       engine::SystemInfo::SetSystemMemorySize(mb);
       return true;
     }},
    {"app-resume", "",
     "the player comes back to the game from another app (the app-open ad's moment)",
     [](Context&, const Words&, std::string&) {
       SDKManager* sdk = SDKManager::Instance.get();
       AdsManager* ads = sdk ? sdk->adsManager.get() : nullptr;
       // Each link may be absent, and the chain then ends in null. The command still succeeds in
       // that case, having done nothing. The call passes false because that is the resuming half
       // of the pause callback.
       if (AdMobAds* admob = ads ? ads->AdmobManager.get() : nullptr)
         admob->OnApplicationPause(false);
       return true;
     }},
    {"device-pref", "KEY TYPE [VALUE]",
     "write a value of the device's default preferences; TYPE `int`, `string`, `bool`, so keys "
     "of the wrong type can be planted (`device-pref KEY missing` removes it)",
     [](Context&, const Words& w, std::string& error) { return DevicePref(w, error, true); }},
    {"expect-device-pref", "KEY TYPE [VALUE]",
     "that value, type and all (`expect-device-pref IABTCF_gdprApplies int 1`; TYPE `missing` "
     "for none)",
     [](Context&, const Words& w, std::string& error) { return DevicePref(w, error, false); }},
    {"ads", "SPEC", "the ads SDK's behaviour from now on, as `drovane --ads SPEC` (below)",
     [](Context&, const Words& w, std::string& error) {
       std::string why;
       // The spec is applied to the SDK's live settings, not to a copy, so it takes effect without
       // a further step; `why` carries the reason when it is refused.
       if (!mobile_ads::ApplySpec(mobile_ads::MobileAds::Get().settings(), w[1], &why))
         return error = why, false;
       return true;
     }},
    {"video", "complete|close-early|fail", "how the next rewarded video ends",
     [](Context&, const Words& w, std::string& error) {
       // The word is checked here because it is handed on as plain text.
       if (w[1] != "complete" && w[1] != "close-early" && w[1] != "fail")
         return error = "video takes complete, close-early or fail", false;
       mobile_ads::MobileAds::Get().ForceNextVideo(w[1]);
       return true;
     }},
    {"expect-ad", "WHAT VALUE",
     "the ad package: a format's state (`banner`, `square`, `interstitial`, `rewarded`, "
     "`appopen`: `None`, `Loaded`, `Failed`, `TimeOut`), `shown.FORMAT N`, `videos-watched N`, "
     "`videos-closed-early N`, `rewards N` (reward listeners run), `errors N` (error events), "
     "`on-screen FORMAT|none`, `toast TEXT`, `banner-visible|square-visible yes|no`, "
     "`timer-elapsed yes|no` (the interstitial timer)",
     [](Context&, const Words& w, std::string& error) { return ExpectAd(w, error); }},
    {"expect-state", "SERVICE STATE",
     "a service's start state: `firebase`, `gdpr`, `admob`, `gameanalytics`, `adjust`, `all`; "
     "`None`, `InProgress`, `Successfull`, `Failed`",
     [](Context&, const Words& w, std::string& error) {
       SDKManager* sdk = SDKManager::Instance.get();
       PluginsInitializerScript* p = sdk ? sdk->pluginsInitializerScript.get() : nullptr;
       if (!p) return error = "no ad package", false;
       // The table holds pointers to the initializer's own fields, so the state is read at the
       // moment of the check.
       const std::pair<const char*, InitializationProcess*> kStates[] = {
           {"firebase", &p->FirebaseInitialized},
           {"gdpr", &p->GDPRInitialization},
           {"admob", &p->AdmobIsInitialized},
           {"gameanalytics", &p->GameAnalyticsInitialization},
           {"adjust", &p->AdjustInitialization},
           {"all", &p->AllSDKInitialized}};
       static const char* const kNames[] = {"None", "InProgress", "Successfull", "Failed"};
       for (auto& [name, state] : kStates)
         if (w[1] == name) {
           // The enum value is the index into `kNames`, so the order there must follow
           // `InitializationProcess`: value 2 gives "Successfull", and scripts must use that
           // spelling. A state added to the enum needs a name here, or the index runs past the
           // end.
           const char* got = kNames[static_cast<int>(*state)];
           if (w[2] == got) return true;
           return error = w[1] + " is " + got, false;
         }
       return error = "unknown service '" + w[1] + "'", false;
     }},
    {"remote", "KEY VALUE",
     "a remote-config value as the server sent it (`remote Reviewbool true`, `remote AdTime 5`)",
     [](Context&, const Words& w, std::string&) {
       remote_config::RemoteConfig::Get().SetOverride(w[1], w[2]);
       return true;
     }},
    {"remote-fetch", "OUTCOME",
     "how the remote-config fetch ends from now on: `success`, `throttled`, `error`, `pending`, "
     "`incomplete`, `unavailable` (the dependency check fails)",
     [](Context&, const Words& w, std::string& error) {
       // The parser writes straight into the live settings, so a valid word needs no separate
       // assignment.
       if (!remote_config::ParseOutcome(w[1],
                                        remote_config::RemoteConfig::Get().settings().outcome))
         return error = "remote-fetch takes a fetch outcome", false;
       return true;
     }},
    {"consent", "accept|manage|reject",
     "the player's answer to the consent form on screen (fails when none is open)",
     [](Context&, const Words& w, std::string& error) {
       consent::Choice choice;
       if (!consent::ParseChoice(w[1], choice))
         return error = "consent takes accept, manage or reject", false;
       // A valid answer can still fail: `Choose` returns false when there is no form to answer,
       // which tells the script it answered too early or too late.
       if (!consent::ConsentInformation::Get().Choose(choice))
         return error = "no consent form is on screen", false;
       return true;
     }},
    {"consent-region", "eea|other",
     "where the device is for the consent tool (testing builds always ask as in the EEA)",
     [](Context&, const Words& w, std::string& error) {
       if (w[1] != "eea" && w[1] != "other")
         return error = "consent-region takes eea or other", false;
       consent::ConsentInformation::Get().settings().eea = w[1] == "eea";
       return true;
     }},
    {"expect-event", "NAME [N] [FIELD=V...]",
     "N events (default 1) in the analytics log whose name (`Start_Level_0_normal`) or type "
     "(`consent`, `third_party_sharing`, `ad_revenue`, `progression`) is NAME, and whose FIELD "
     "is V for each FIELD=V given",
     [](Context&, const Words& w, std::string& error) {
       int want = 1;
       std::size_t at = 2;
       // The optional count is told from a field by its lack of '='. `expect-event consent 2 a=b`
       // wants 2 events and reads fields from word 3; `expect-event consent a=b` keeps the default
       // 1 and starts at word 2.
       if (w.size() > 2 && w[2].find('=') == std::string::npos) {
         if (!ToInt(w[2], want)) return error = "expect-event takes a count", false;
         at = 3;
       }
       std::vector<std::pair<std::string, std::string>> fields;
       for (; at < w.size(); ++at) {
         // The split is at the first '=', so a value may itself contain one: `a=b=c` gives field a
         // with value "b=c". An empty value is allowed, an empty field name is not.
         const std::size_t eq = w[at].find('=');
         if (eq == std::string::npos || eq == 0)
           return error = "expect-event: '" + w[at] + "' is not FIELD=V", false;
         fields.emplace_back(w[at].substr(0, eq), w[at].substr(eq + 1));
       }
       // A field's value as the log holds it, texts without their quotes.
       auto holds = [](const nlohmann::json& e, const std::string& key, const std::string& v) {
         // An event without the field never matches, not even when the value asked for is empty.
         if (!e.contains(key)) return false;
         const auto& got = e[key];
         // Values other than strings are compared by their JSON text, so 5 matches "5" and true
         // matches "true". The string "5" matches as well, since the type is not checked here.
         return got.is_string() ? got.get<std::string>() == v : got.dump() == v;
       };
       int got = 0;
       for (const auto& e : analytics::EventLog::Get().events()) {
         // The name or the type may match, and an event where both do is still counted once.
         if (e.value("name", "") != w[1] && e.value("type", "") != w[1]) continue;
         // With no fields given this stays true, and the name or type decides alone.
         bool all = true;
         for (const auto& [key, value] : fields)
           all = all && holds(e, key, value);
         // The bool adds 1 or 0.
         got += all;
       }
       // The count must be exact, so one event too many fails as well, and `expect-event NAME 0`
       // checks that none was logged. The whole log is counted, not just what came since the last
       // check.
       if (got == want) return true;
       return error = std::to_string(got) + " events '" + w[1] + "'", false;
     }},
};

}  // namespace

// The returned span does not own the commands; it refers to the table above, which lives as long
// as the program.
std::span<const Command> WorldCommands() {
  return kCommands;
}

}  // namespace drovane::script
