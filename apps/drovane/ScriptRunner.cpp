#include "apps/drovane/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "apps/autopilot/Autopilot.h"
#include "apps/drovane/DataTools.h"
#include "engine/Engine.h"
#include "engine/app/DeviceClock.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"
#include "game/mediation/AdMobAds.h"
#include "game/mediation/AdmobEventListener.h"
#include "game/mediation/AdsManager.h"
#include "game/mediation/CustomAdsScript.h"
#include "game/mediation/MediationSeams.h"
#include "game/mediation/PluginsInitializerScript.h"
#include "game/mediation/SDKManager.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/session/GameManagerScript.h"
#include "game/tdm/DTMManagerScript.h"
#include "game/tdm/TDMTimeHandlerScript.h"
#include "platform/analytics/EventLog.h"
#include "platform/android_services/AndroidServices.h"
#include "platform/consent/Consent.h"
#include "platform/consent/DevicePreferences.h"
#include "platform/mobile_ads/MobileAds.h"
#include "platform/tactical_ai/Soldier.h"

namespace drovane {
namespace {

// Words separated by spaces; a word in double quotes may hold spaces. False when a quote is
// left open: the line would mean something other than it says.
bool Split(const std::string& line, std::vector<std::string>& out) {
  std::string cur;
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any || !cur.empty()) out.push_back(cur);
      cur.clear();
      any = false;
    } else {
      cur += c;
    }
  }
  if (any || !cur.empty()) out.push_back(cur);
  return !quoted;
}

// Waits and runs are bounded so that a script always ends: what a test can need, no more.
constexpr float kLongestWaitSeconds = 3600.0f;

bool ToFloat(const std::string& s, float& out) {
  try {
    std::size_t used = 0;
    out = std::stof(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

bool ToInt(const std::string& s, int& out) {
  try {
    std::size_t used = 0;
    out = std::stoi(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

// The ad state record's field for a format name of the scripts.
const AdCallBack* AdState(const std::string& format) {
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

bool FormatOf(const std::string& name, mobile_ads::Format& out) {
  for (int f = 0; f < mobile_ads::kFormatCount; ++f)
    if (name == mobile_ads::FormatName(static_cast<mobile_ads::Format>(f)))
      return out = static_cast<mobile_ads::Format>(f), true;
  return false;
}

// `expect-ad WHAT VALUE`: the package's state as a script checks it.
bool ExpectAd(const std::vector<std::string>& w, std::string& error) {
  const std::string& what = w[1];
  const std::string& want = w[2];
  auto& sdk = mobile_ads::MobileAds::Get();
  auto count = [&](int got) {
    if (std::to_string(got) == want) return true;
    error = what + " is " + std::to_string(got);
    return false;
  };
  if (const AdCallBack* state = AdState(what)) {
    if (want == ToString(*state)) return true;
    return error = what + " is " + ToString(*state), false;
  }
  mobile_ads::Format format;
  if (what.rfind("shown.", 0) == 0 && FormatOf(what.substr(6), format))
    return count(sdk.shows(format));
  if (what == "videos-watched") return count(sdk.rewardsEarned());
  if (what == "videos-closed-early") return count(sdk.videosClosedEarly());
  if (what == "rewards") {
    AdmobEventListener* l = AdmobEventListener::Active();
    return count(l ? l->rewardsGiven : 0);
  }
  if (what == "errors") return count(MediationEvents::Get().Count("error"));
  if (what == "on-screen") {
    const auto& showing = sdk.showing();
    const std::string got = showing.active ? mobile_ads::FormatName(showing.format) : "none";
    if (got == want) return true;
    return error = "on screen: " + got, false;
  }
  if (what == "toast") {
    const auto& toasts = android_services::AndroidServices::Get().toasts;
    const std::string got = toasts.empty() ? "" : toasts.back();
    if (got == want) return true;
    return error = "the last toast is '" + got + "'", false;
  }
  if (what == "timer-elapsed") {
    CustomAdsScript* ads = CustomAdsScript::Instance.get();
    const bool got = ads && ads->CanShowAdNow;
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

std::string ActiveScene() {
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  return s ? s->name : "";
}

}  // namespace

const char* ScriptRunner::Help() {
  return R"(Commands (one a line; # starts a comment; "quoted words" may hold spaces):
  load SCENE                 load a scene (single) and run the frame that applies it
  load-additive SCENE        load a scene beside the others
  frames N                   run N frames
  seconds S                  run frames until S seconds of game time have passed
  realseconds S              run frames until S seconds of real time have passed
  wait-scene SCENE [S]       run frames until SCENE is active (at most S real seconds, 10)
  wait-active PATH yes|no [S]  run frames until the object at PATH is shown (or hidden)
  click PATH                 press a button (or flip a toggle) as a person would
  type PATH TEXT             type TEXT into the input field at PATH and end the edit
  expect-unclickable PATH    a person could not press the button at PATH now
  shoot-soldiers S           for S seconds of real time, every soldier that stands is shot
                             down by the player (each kill the player's)
  hold BUTTON | release BUTTON | press BUTTON (one frame) | axis NAME VALUE
  set-int KEY V | set-float KEY V | set-string KEY TEXT
  holder FIELD V             selectedMode, selectedEpisode, selectedMission or selectedScene of the holder
  damage PATH AMOUNT         send "Damage" with AMOUNT to the object at PATH
  place-player PATH          put the mission's player on the ground at the object at PATH
  timescale V
  match-clock S              set the team match's clock to S seconds left
  match-kill A|B [N]         N kills (1) for team A or B of the team match
  date "YYYY-MM-DD HH:MM"    set the device's date and time (it moves on with real time)
  advance-date DAYS [HOURS]  move the device's clock on (negative: back)
  expect-date "YYYY-MM-DD HH:MM"  the device shows that minute
  expect-int KEY V | expect-float KEY V | expect-string KEY TEXT
  expect-text PATH TEXT      the text shown at PATH
  expect-active PATH yes|no
  expect-scene SCENE
  expect-timescale V
  expect-volume V            the audio listener's master volume
  ads SPEC                   the ads SDK's behaviour from now on (as drovane --ads)
  video complete|close-early|fail  how the next rewarded video ends
  remote KEY VALUE           a remote-config value, as the server sent it
  remote-fetch OUTCOME       how the next fetch ends (success, throttled, error, pending,
                             incomplete, unavailable)
  consent accept|manage|reject   the player's answer to the consent form on screen
  consent-region eea|other   where the device is, for the consent tool
  device-pref KEY TYPE VALUE a value in the device's default preferences (TYPE int, string,
                             bool; `device-pref KEY missing` removes it)
  expect-device-pref KEY TYPE VALUE   that value, type and all (or TYPE missing)
  expect-event NAME [N]      N events (default 1) in the analytics log named NAME (a
                             progression or design name, or a type: consent, ad_revenue, ...)
  expect-state SERVICE STATE a service's start state (firebase, gdpr, admob, gameanalytics,
                             adjust, all; None, InProgress, Successfull, Failed)
  autopilot on|off           the autopilot plays as the player
  network on|off             the device's network reachability
  memory MB                  the device's system memory
  app-resume                 the player comes back to the game from another app
  expect-ad WHAT VALUE       the ad package: a format's state (banner, square, interstitial,
                             rewarded, appopen: None, Loaded, Failed, TimeOut), shown.FORMAT N,
                             videos-watched N, videos-closed-early N, rewards N, errors N,
                             on-screen FORMAT|none, toast TEXT, banner-visible|square-visible yes|no,
                             timer-elapsed yes|no (the interstitial timer)
  listen                     from now on mix what the player hears into a buffer
  expect-sound heard|silent [S]  the mix of the last S real seconds (0.5) is heard or silent
  expect-played CLIP         the clip has started at least once
  status                     print the scene, the clocks and the time scale
  say TEXT                   print TEXT
)";
}

ScriptResult ScriptRunner::Run(std::istream& script, std::ostream& log) {
  ScriptResult result;
  std::string line;
  while (std::getline(script, line)) {
    ++result.line;
    // An editor's byte-order mark is not part of the first command.
    if (result.line == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::replace(line.begin(), line.end(), '\t', ' ');
    if (line.find('\0') != std::string::npos || Printable(line) != line) {
      result.ok = false;
      result.message = "line " + std::to_string(result.line) +
                       ": not a line of text (is this a script?): " + Printable(line.substr(0, 60));
      return result;
    }
    if (auto hash = line.find('#'); hash != std::string::npos && line.find('"') > hash)
      line.erase(hash);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t'))
      line.pop_back();
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) continue;
    line = line.substr(start);
    std::string error;
    if (!Execute(line, error, log)) {
      result.ok = false;
      result.message = "line " + std::to_string(result.line) + " (" + line + "): " + error;
      return result;
    }
  }
  return result;
}

bool ScriptRunner::Execute(const std::string& line, std::string& error, std::ostream& log) {
  std::vector<std::string> w;
  if (!Split(line, w)) return error = "a quote is not closed", false;
  const std::string& cmd = w[0];
  auto need = [&](std::size_t n) {
    if (w.size() >= n + 1) return true;
    error = "needs " + std::to_string(n) + " argument(s)";
    return false;
  };
  auto frameSeconds = rt_.options().manualFrameSeconds;
  float f = 0;
  int i = 0;

  if (cmd == "load" || cmd == "load-additive") {
    if (!need(1)) return false;
    if (!rt_.HasScene(w[1])) return error = "no scene named '" + w[1] + "'", false;
    engine::SceneManager::LoadScene(
        w[1], cmd == "load" ? engine::LoadSceneMode::Single : engine::LoadSceneMode::Additive);
    rt_.Tick(frameSeconds);
    return true;
  }
  if (cmd == "frames") {
    const int most = static_cast<int>(kLongestWaitSeconds / frameSeconds);
    if (!need(1) || !ToInt(w[1], i) || i < 0 || i > most)
      return error = "frames takes a count from 0 to " + std::to_string(most), false;
    for (int k = 0; k < i; ++k)
      rt_.Tick(frameSeconds);
    return true;
  }
  if (cmd == "seconds" || cmd == "realseconds") {
    if (!need(1) || !ToFloat(w[1], f) || f < 0 || f > kLongestWaitSeconds)
      return error = cmd + " takes seconds from 0 to " + std::to_string(int(kLongestWaitSeconds)),
             false;
    auto now = [&] { return cmd == "seconds" ? rt_.time().time : rt_.time().realtimeSinceStartup; };
    const double until = now() + f;
    // Ten minutes of real time beyond the span at most, so a frozen game clock cannot hang
    // the run.
    const int limit = static_cast<int>((f + 600.0f) / frameSeconds);
    for (int k = 0; now() < until - 1e-9 && k < limit; ++k)
      rt_.Tick(frameSeconds);
    if (now() < until - 1e-9) return error = "game time did not advance (time scale 0?)", false;
    return true;
  }
  if (cmd == "wait-scene") {
    if (!need(1)) return false;
    float limit = 10.0f;
    if (w.size() > 2 && (!ToFloat(w[2], limit) || limit < 0 || limit > kLongestWaitSeconds))
      return error = "wait-scene waits from 0 to 3600 seconds", false;
    const double until = rt_.time().realtimeSinceStartup + limit;
    while (ActiveScene() != w[1] && rt_.time().realtimeSinceStartup < until)
      rt_.Tick(frameSeconds);
    if (ActiveScene() != w[1]) return error = "still in '" + ActiveScene() + "'", false;
    return true;
  }
  if (cmd == "wait-active") {
    if (!need(2)) return false;
    float limit = 10.0f;
    if (w.size() > 3 && (!ToFloat(w[3], limit) || limit < 0 || limit > kLongestWaitSeconds))
      return error = "wait-active waits from 0 to 3600 seconds", false;
    const bool want = w[2] == "yes" || w[2] == "true";
    auto matches = [&] {
      engine::GameObject* go = engine::UIAutomation::FindAny(w[1]);
      return go && go->activeInHierarchy() == want;
    };
    const double until = rt_.time().realtimeSinceStartup + limit;
    while (!matches() && rt_.time().realtimeSinceStartup < until)
      rt_.Tick(frameSeconds);
    if (!matches()) return error = std::string("still ") + (want ? "not shown" : "shown"), false;
    return true;
  }
  if (cmd == "press") {
    // Down for one frame, as a quick tap on a touch button.
    if (!need(1)) return false;
    rt_.input().SetButton(w[1], true);
    rt_.Tick(frameSeconds);
    rt_.input().SetButton(w[1], false);
    return true;
  }
  if (cmd == "expect-timescale") {
    if (!need(1) || !ToFloat(w[1], f)) return error = "expect-timescale takes a number", false;
    if (std::fabs(rt_.time().timeScale - f) > 1e-6f)
      return error = "the time scale is " + std::to_string(rt_.time().timeScale), false;
    return true;
  }
  if (cmd == "expect-volume") {
    if (!need(1) || !ToFloat(w[1], f)) return error = "expect-volume takes a number", false;
    if (std::fabs(engine::AudioListener::volume - f) > 1e-4f)
      return error = "the master volume is " + std::to_string(engine::AudioListener::volume), false;
    return true;
  }
  if (cmd == "listen") {
    rt_.Service<engine::AudioService>().CaptureToBuffer(10.0f);
    return true;
  }
  if (cmd == "expect-sound") {
    // What the mix sounded like over the last S real seconds: above silence, or none at all.
    if (!need(1) || (w[1] != "heard" && w[1] != "silent"))
      return error = "expect-sound takes heard or silent", false;
    f = 0.5f;
    if (w.size() > 2 && !ToFloat(w[2], f)) return error = "expect-sound: S is a number", false;
    auto& audio = rt_.Service<engine::AudioService>();
    if (!audio.capturing()) return error = "expect-sound needs listen first", false;
    const float peak = audio.CapturedPeak(f), rms = audio.CapturedRms(f);
    const bool heard = rms > 1e-3f;
    if (heard != (w[1] == "heard") || (!heard && peak != 0.0f))
      return error = "the mix peaked at " + std::to_string(peak) + " (level " +
                     std::to_string(rms) + ")",
             false;
    return true;
  }
  if (cmd == "expect-played") {
    // A clip started at least once in this run (heard or not: the record is kept muted too).
    if (!need(1)) return false;
    if (rt_.Service<engine::AudioService>().CountPlays(w[1]) == 0)
      return error = w[1] + " has not played", false;
    return true;
  }
  if (cmd == "click") {
    if (!need(1)) return false;
    if (!engine::UIAutomation::Click(w[1], &error)) return false;
    return true;
  }
  if (cmd == "type") {
    if (!need(2)) return false;
    return engine::UIAutomation::SetInputText(w[1], w[2], &error);
  }
  if (cmd == "expect-unclickable") {
    if (!need(1)) return false;
    if (engine::UIAutomation::CanClick(w[1])) return error = "a person could press it", false;
    return true;
  }
  if (cmd == "shoot-soldiers") {
    if (!need(1) || !ToFloat(w[1], f) || f < 0)
      return error = "shoot-soldiers takes seconds", false;
    // Frames of real time: the victory's slow motion and frozen results stop game time.
    const int frames = static_cast<int>(std::ceil(f / frameSeconds));
    for (int k = 0; k < frames; ++k) {
      // A copy of the registry: a hit may change it.
      const std::vector<tactical_ai::Soldier*> live = tactical_ai::Soldier::Live();
      for (auto* soldier : live) {
        if (soldier->state() == tactical_ai::SoldierState::Dead) continue;
        engine::Transform* spine = soldier->transform()->Find("Body/Spine");
        if (!spine) continue;
        // As the player's shot does: name the attacker on the hit part, then the damage.
        spine->gameObject()->SendMessage("SetHitBy", 0);
        spine->gameObject()->SendMessage("Damage", 5000.0f);
      }
      rt_.Tick(frameSeconds);
    }
    return true;
  }
  if (cmd == "hold" || cmd == "release") {
    if (!need(1)) return false;
    rt_.input().SetButton(w[1], cmd == "hold");
    return true;
  }
  if (cmd == "axis") {
    if (!need(2) || !ToFloat(w[2], f)) return error = "axis takes a name and a value", false;
    rt_.input().SetAxis(w[1], f);
    return true;
  }
  if (cmd == "set-int") {
    if (!need(2) || !ToInt(w[2], i)) return error = "set-int takes a key and an integer", false;
    engine::PlayerPrefs::SetInt(w[1], i);
    return true;
  }
  if (cmd == "set-float") {
    if (!need(2) || !ToFloat(w[2], f)) return error = "set-float takes a key and a number", false;
    engine::PlayerPrefs::SetFloat(w[1], f);
    return true;
  }
  if (cmd == "set-string") {
    if (!need(2)) return false;
    engine::PlayerPrefs::SetString(w[1], w[2]);
    return true;
  }
  if (cmd == "holder") {
    auto* h = MMDataPersistenceHolderScript::Instance.get();
    if (!h) return error = "no menu holder (load the menu first)", false;
    if (!need(2) || !ToInt(w[2], i)) return error = "holder takes a field and an integer", false;
    if (w[1] == "selectedMode")
      h->selectedMode = i;
    else if (w[1] == "selectedEpisode")
      h->selectedEpisode = i;
    else if (w[1] == "selectedMission")
      h->selectedMission = i;
    else if (w[1] == "selectedScene")
      h->selectedScene = i;
    else
      return error = "unknown holder field '" + w[1] + "'", false;
    return true;
  }
  if (cmd == "damage") {
    if (!need(2) || !ToFloat(w[2], f)) return error = "damage takes a path and an amount", false;
    engine::GameObject* go = engine::GameObject::Find(w[1]);
    if (!go) return error = "no active object at '" + w[1] + "'", false;
    go->SendMessage("Damage", f);
    return true;
  }
  if (cmd == "place-player") {
    if (!need(1)) return error = "place-player takes a path", false;
    engine::GameObject* go = engine::GameObject::Find(w[1]);
    if (!go) return error = "no active object at '" + w[1] + "'", false;
    GameManagerScript* session = GameManagerScript::Instance.get();
    if (!session || !session->player) return error = "no mission player to move", false;
    engine::Vector3 at = go->transform()->position();
    at.y = 0.1f;
    engine::GameObject* spot = engine::GameObject::Create("ScriptSpot");
    spot->transform()->SetPosition(at);
    session->ResetPlayerModelPosition(session->player.get(), spot->transform());
    engine::Object::Destroy(spot);
    return true;
  }
  if (cmd == "match-clock") {
    auto* clock = engine::Object::FindObjectOfType<TDMTimeHandlerScript>();
    if (!clock) return error = "no team match clock (load a battleground)", false;
    if (!need(1) || !ToFloat(w[1], f)) return error = "match-clock takes seconds", false;
    clock->time = f;
    return true;
  }
  if (cmd == "match-kill") {
    DTMManagerScript* match = DTMManagerScript::Instance.get();
    if (!match) return error = "no team match (load a battleground)", false;
    if (!need(1) || (w[1] != "A" && w[1] != "B")) return error = "match-kill takes A or B", false;
    int n = 1;
    if (w.size() > 2 && (!ToInt(w[2], n) || n < 0))
      return error = "match-kill takes a count", false;
    for (int k = 0; k < n; ++k)
      (w[1] == "A") ? match->DoIncrementInTeamAKills() : match->DoIncrementInTeamBKills();
    return true;
  }
  if (cmd == "timescale") {
    if (!need(1) || !ToFloat(w[1], f) || f < 0) return error = "timescale takes a number", false;
    engine::Time::SetTimeScale(f);
    return true;
  }
  if (cmd == "expect-int") {
    if (!need(2) || !ToInt(w[2], i)) return error = "expect-int takes a key and an integer", false;
    int got = engine::PlayerPrefs::GetInt(w[1]);
    if (got != i) return error = w[1] + " is " + std::to_string(got), false;
    return true;
  }
  if (cmd == "expect-float") {
    if (!need(2) || !ToFloat(w[2], f))
      return error = "expect-float takes a key and a number", false;
    float got = engine::PlayerPrefs::GetFloat(w[1]);
    if (std::fabs(got - f) > 1e-4f) return error = w[1] + " is " + std::to_string(got), false;
    return true;
  }
  if (cmd == "expect-string") {
    if (!need(2)) return false;
    std::string got = engine::PlayerPrefs::GetString(w[1]);
    if (got != w[2]) return error = w[1] + " is '" + got + "'", false;
    return true;
  }
  if (cmd == "expect-text") {
    if (!need(2)) return false;
    std::string why;
    if (!engine::UIAutomation::FindAny(w[1])) return error = "no object at '" + w[1] + "'", false;
    std::string got = engine::UIAutomation::ReadText(w[1], &why);
    if (got != w[2]) return error = "shows '" + got + "'", false;
    return true;
  }
  if (cmd == "expect-active") {
    if (!need(2)) return false;
    engine::GameObject* go = engine::UIAutomation::FindAny(w[1]);
    if (!go) return error = "no object at '" + w[1] + "'", false;
    const bool want = w[2] == "yes" || w[2] == "true";
    if (go->activeInHierarchy() != want)
      return error = std::string("is ") + (want ? "inactive" : "active"), false;
    return true;
  }
  if (cmd == "expect-scene") {
    if (!need(1)) return false;
    if (ActiveScene() != w[1]) return error = "the active scene is '" + ActiveScene() + "'", false;
    return true;
  }
  if (cmd == "ads") {
    if (!need(1)) return false;
    std::string why;
    if (!mobile_ads::ApplySpec(mobile_ads::MobileAds::Get().settings(), w[1], &why))
      return error = why, false;
    return true;
  }
  if (cmd == "video") {
    if (!need(1) || (w[1] != "complete" && w[1] != "close-early" && w[1] != "fail"))
      return error = "video takes complete, close-early or fail", false;
    mobile_ads::MobileAds::Get().ForceNextVideo(w[1]);
    return true;
  }
  if (cmd == "remote") {
    if (!need(2)) return false;
    remote_config::RemoteConfig::Get().SetOverride(w[1], w[2]);
    return true;
  }
  if (cmd == "remote-fetch") {
    if (!need(1) ||
        !remote_config::ParseOutcome(w[1], remote_config::RemoteConfig::Get().settings().outcome))
      return error = "remote-fetch takes a fetch outcome", false;
    return true;
  }
  if (cmd == "consent") {
    consent::Choice choice;
    if (!need(1) || !consent::ParseChoice(w[1], choice))
      return error = "consent takes accept, manage or reject", false;
    if (!consent::ConsentInformation::Get().Choose(choice))
      return error = "no consent form is on screen", false;
    return true;
  }
  if (cmd == "consent-region") {
    if (!need(1) || (w[1] != "eea" && w[1] != "other"))
      return error = "consent-region takes eea or other", false;
    consent::ConsentInformation::Get().settings().eea = w[1] == "eea";
    return true;
  }
  if (cmd == "device-pref" || cmd == "expect-device-pref") {
    // KEY TYPE VALUE: the type is int, string or bool (and, to expect it gone, missing).
    if (!need(2)) return false;
    const std::string& type = w[2];
    if (type != "missing" && !need(3)) return false;
    const std::string text = w.size() > 3 ? w[3] : "";
    nlohmann::json value;
    if (type == "int") {
      if (!ToInt(text, i)) return error = "'" + text + "' is not an integer", false;
      value = i;
    } else if (type == "bool") {
      value = text == "true";
    } else if (type == "string") {
      value = text;
    } else if (type != "missing") {
      return error = "the type is int, string, bool or missing", false;
    }
    auto& prefs = consent::DevicePreferences::Get();
    if (cmd == "device-pref") {
      if (type == "missing") return prefs.Remove(w[1]), true;
      return prefs.Set(w[1], value), true;
    }
    auto got = prefs.Raw(w[1]).value_or(nlohmann::json());
    if (got == value) return true;
    return error = w[1] + " is " + (got.is_null() ? "missing" : got.dump()), false;
  }
  if (cmd == "expect-event") {
    if (!need(1)) return false;
    int want = 1;
    if (w.size() > 2 && !ToInt(w[2], want)) return error = "expect-event takes a count", false;
    int got = 0;
    for (const auto& e : analytics::EventLog::Get().events())
      got += e.value("name", "") == w[1] || e.value("type", "") == w[1];
    if (got == want) return true;
    return error = std::to_string(got) + " events '" + w[1] + "'", false;
  }
  if (cmd == "expect-state") {
    if (!need(2)) return false;
    SDKManager* sdk = SDKManager::Instance.get();
    PluginsInitializerScript* p = sdk ? sdk->pluginsInitializerScript.get() : nullptr;
    if (!p) return error = "no ad package", false;
    const std::pair<const char*, InitializationProcess*> kStates[] = {
        {"firebase", &p->FirebaseInitialized}, {"gdpr", &p->GDPRInitialization},
        {"admob", &p->AdmobIsInitialized},     {"gameanalytics", &p->GameAnalyticsInitialization},
        {"adjust", &p->AdjustInitialization},  {"all", &p->AllSDKInitialized}};
    static const char* const kNames[] = {"None", "InProgress", "Successfull", "Failed"};
    for (auto& [name, state] : kStates)
      if (w[1] == name) {
        const char* got = kNames[static_cast<int>(*state)];
        if (w[2] == got) return true;
        return error = w[1] + " is " + got, false;
      }
    return error = "unknown service '" + w[1] + "'", false;
  }
  if (cmd == "autopilot") {
    if (!need(1) || (w[1] != "on" && w[1] != "off"))
      return error = "autopilot takes on or off", false;
    if (w[1] == "on" && !pilot_) {
      pilot_ = std::make_shared<Autopilot>();
      rt_.input().AddDriver(pilot_);
    } else if (w[1] == "off" && pilot_) {
      rt_.input().RemoveDriver(pilot_.get());
      pilot_.reset();
    }
    return true;
  }
  if (cmd == "network") {
    if (!need(1) || (w[1] != "on" && w[1] != "off"))
      return error = "network takes on or off", false;
    engine::Application::SetInternetReachability(
        w[1] == "on" ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                     : engine::NetworkReachability::NotReachable);
    return true;
  }
  if (cmd == "memory") {
    if (!need(1) || !ToInt(w[1], i) || i <= 0) return error = "memory takes megabytes", false;
    engine::SystemInfo::SetSystemMemorySize(i);
    return true;
  }
  if (cmd == "app-resume") {
    SDKManager* sdk = SDKManager::Instance.get();
    AdsManager* ads = sdk ? sdk->adsManager.get() : nullptr;
    if (AdMobAds* admob = ads ? ads->AdmobManager.get() : nullptr) admob->OnApplicationPause(false);
    return true;
  }
  if (cmd == "expect-ad") {
    if (!need(2)) return false;
    return ExpectAd(w, error);
  }
  if (cmd == "status") {
    log << "scene " << ActiveScene() << ", game time " << rt_.time().time << " s, real time "
        << rt_.time().realtimeSinceStartup << " s, time scale " << rt_.time().timeScale
        << ", volume " << static_cast<float>(engine::AudioListener::volume) << "\n";
    return true;
  }
  if (cmd == "say") {
    for (std::size_t k = 1; k < w.size(); ++k)
      log << (k > 1 ? " " : "") << w[k];
    log << "\n";
    return true;
  }
  if (cmd == "date") {
    engine::DateTime when;
    if (!need(1) || !engine::DateTime::TryParseIso(w[1], when))
      return error = "date takes \"YYYY-MM-DD HH:MM\"", false;
    engine::DeviceClock::Current().Set(when);
    return true;
  }
  if (cmd == "advance-date") {
    int hours = 0;
    if (!need(1) || !ToInt(w[1], i) || (w.size() > 2 && !ToInt(w[2], hours)) || i < -36500 ||
        i > 36500 || hours < -24 * 36500 || hours > 24 * 36500)
      return error = "advance-date takes days and optional hours", false;
    engine::DeviceClock::Current().Advance(std::int64_t{i} * 86400 + std::int64_t{hours} * 3600);
    return true;
  }
  if (cmd == "expect-date") {
    engine::DateTime want;
    if (!need(1) || !engine::DateTime::TryParseIso(w[1], want))
      return error = "expect-date takes \"YYYY-MM-DD HH:MM\"", false;
    const engine::DateTime now = engine::DateTime::Now();
    if (now.AddSeconds(-now.Second()) != want)
      return error = "the device shows " + now.ToString(), false;
    return true;
  }
  error = "unknown command '" + cmd + "' (drovane script --help lists them)";
  return false;
}

}  // namespace drovane
