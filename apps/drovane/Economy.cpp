/*
 * Plays the game day after day on a device clock it sets itself and reports what the profile holds
 * after each day. RunEconomy empties the folder, starts a runtime on it and works the menus by UI
 * path; Simulation steps the frames and waits for screens. Each mission gets a new autopilot as
 * input driver, and the day's figures are then read back from the store. Waits have time limits
 * and most of their results are not checked, so a day that goes badly still yields a row.
 */
#include "apps/drovane/Economy.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/autopilot/Autopilot.h"
#include "apps/drovane/DataTools.h"
#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/app/DeviceClock.h"
#include "engine/ui/UIAutomation.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/session/GameManagerScript.h"
#include "platform/mobile_ads/MobileAds.h"

namespace drovane {
namespace {

namespace k = prefs_keys;
using engine::UIAutomation;

// One day's report, taken after its missions. Coins, grenades, kits, progress and weapons are what
// the store then holds; missionsWon and videos count that day alone.
struct DayRow {
  int day = 0;
  std::string date;
  int claimedDay = 0;  // the calendar day claimed today, 0 for none
  int coins = 0;
  int grenades = 0;
  int healthKits = 0;
  int missionsWon = 0;
  int progress = 0;  // the campaign's next mission
  int videos = 0;    // reward videos watched today
  std::vector<std::string> weapons;
};

// A missing object counts as not shown, and so does one hidden by an inactive parent.
bool Shown(const char* path) {
  engine::GameObject* go = UIAutomation::FindAny(path);
  return go && go->activeInHierarchy();
}

// A weapon is owned when its key holds a non-zero integer. The keys are asked in a fixed order, so
// lists from different days line up.
std::vector<std::string> OwnedWeapons() {
  std::vector<std::string> out;
  if (engine::PlayerPrefs::GetInt(k::tommyrifle) != 0) out.push_back(k::tommyrifle);
  for (const char* key : k::kLowerCaseWeapons)
    if (engine::PlayerPrefs::GetInt(key) != 0) out.push_back(key);
  for (const char* key : {k::CARBINO, k::ITHACA, k::PDR, k::AM_RIFLE})
    if (engine::PlayerPrefs::GetInt(key) != 0) out.push_back(key);
  return out;
}

// Moves the game forward for the script: nothing happens in it until Step runs. It keeps a
// reference, so the runtime must outlive it.
class Simulation {
 public:
  explicit Simulation(engine::Runtime& rt) : rt_(rt) {}

  // Frames until `done` holds (at most `seconds` of real time).
  template <class F>
  bool Until(F done, float seconds) {
    // The condition is tested before the first frame and once more at the end, so success calls it
    // at least twice. A condition that acts as well as looks must bear that extra call.
    const double until = rt_.time().realtimeSinceStartup + seconds;
    while (!done() && rt_.time().realtimeSinceStartup < until) {
      rt_.Step();
    }
    return done();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      rt_.Step();
  }
  bool Tap(const char* path) {
    const bool ok = UIAutomation::Click(path);
    // The frame runs even if the click failed; after a good one it lets the interface respond
    // before the caller looks.
    Frames(1);
    return ok;
  }
  // Taps `path` as soon as a person could (the menu may still be settling), then waits until
  // `shows` is on screen.
  bool TapTo(const char* path, const char* shows) {
    // Looking for the target screen first stops a second tap once it is up, including on the extra
    // call Until makes. While it is not up, the tap is repeated whenever the button can be
    // clicked.
    return Until(
        [&] { return Shown(shows) || (UIAutomation::CanClick(path) && Tap(path) && Shown(shows)); },
        10.0f);
  }
  // Until a full-screen ad has closed.
  void AdsClosed() {
    Until([] { return !mobile_ads::MobileAds::Get().showing().active; }, 120.0f);
  }

 private:
  engine::Runtime& rt_;
};

// Ten characters for a four-digit year, such as 2026-01-05, so the buffer has room to spare.
std::string Iso(const engine::DateTime& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.Year(), d.Month(), d.Day());
  return buf;
}

}  // namespace

// Returns 2 for a refused folder or an unreadable start date, 1 when another copy holds the
// folder, and otherwise 0, even if missions failed to start or end.
int RunEconomy(const EconomyRequest& request) {
  std::string why;
  if (!EmptyDataFolder(request.data, why)) {
    std::fprintf(stderr, "drovane economy: %s\n", why.c_str());
    return 2;
  }
  engine::RuntimeOptions options;
  options.dataFolder = request.data;
  options.seed = request.seed;
  engine::Runtime rt(options);
  if (HeldByAnotherCopy(rt, request.data)) return 1;
  content::RegisterContent(rt);
  engine::DeviceClock& clock = engine::DeviceClock::Current();
  // The fallback date. A given start date replaces it, and without one a clock that is already set
  // does.
  engine::DateTime start = engine::DateTime::FromParts(2026, 1, 5, 9, 0);
  if (!request.startDate.empty() && !engine::DateTime::TryParseIso(request.startDate, start)) {
    std::fprintf(stderr, "drovane economy: --start takes \"YYYY-MM-DD HH:MM\"\n");
    return 2;
  } else if (request.startDate.empty() && clock.isSet()) {
    start = clock.Now();
  }
  Simulation sim(rt);
  std::vector<DayRow> rows;
  int wonTotal = 0;
  for (int day = 0; day < request.days; ++day) {
    // Counted from the start, not from the day before, so time spent playing never shifts the
    // calendar: a start on 5 January at 09:00 makes the third day 7 January. The clock is set
    // before the scene loads, so the menu opens on the new date.
    const engine::DateTime today = start.AddDays(day);
    clock.Set(today);
    // The counter runs on through the whole run, so the day's share is a difference: 5 before and
    // 8 after gives 3.
    const int videosBefore = mobile_ads::MobileAds::Get().rewardsEarned();
    DayRow row;
    row.day = day + 1;
    row.date = Iso(today);
    // Opening the game: the first time through the boot screen (the ad services start, the
    // privacy notice), later straight into the menu.
    engine::SceneManager::LoadScene(day == 0 ? content::kBootScene : content::kMainMenuScene);
    sim.Until(
        [] {
          // Checked on every frame of the wait, because the panel blocks the way to the menu until
          // it is accepted.
          if (Shown("SplashCanvas/PrivacyPanel"))
            UIAutomation::Click("SplashCanvas/PrivacyPanel/Accept");
          engine::Scene* s = engine::SceneManager::GetActiveScene();
          return s && s->name == content::kMainMenuScene;
        },
        30.0f);
    sim.Frames(2);
    // The calendar from the hub.
    sim.TapTo("MenuCanvas/MainScreen/Play", "MenuCanvas/Hub");
    sim.TapTo("MenuCanvas/Hub/DailyReward", "MenuCanvas/DailyReward");
    sim.Frames(1);
    const int before = engine::PlayerPrefs::GetInt(k::DailyRewardsCount, -1);
    if (UIAutomation::CanClick("MenuCanvas/DailyReward/Claim"))
      sim.Tap("MenuCanvas/DailyReward/Claim");
    const int after = engine::PlayerPrefs::GetInt(k::DailyRewardsCount, -1);
    // The stored count starts from zero and -1 stands for no entry: going from -1 to 0 is calendar
    // day 1. A count that did not rise reports 0.
    row.claimedDay = after > before ? after + 1 : 0;
    sim.TapTo("MenuCanvas/DailyReward/Back", "MenuCanvas/Hub");
    // The free coins, once any ad still on screen (the last mission's) has closed.
    sim.AdsClosed();
    sim.TapTo("MenuCanvas/TopBar/FreeCoins", "MenuCanvas/FreeCoins");
    sim.Tap("MenuCanvas/FreeCoins/Watch");
    // Gives the ad time to appear; otherwise the wait below could find none showing and return at
    // once.
    sim.Frames(2);
    sim.AdsClosed();
    sim.TapTo("MenuCanvas/FreeCoins/Back", "MenuCanvas/Hub");
    for (int m = 0; m < request.missionsPerDay; ++m) {
      // The mission list offers the campaign's next mission.
      if (auto* holder = MMDataPersistenceHolderScript::Instance.get()) {
        holder->selectedMode = 0;
        holder->selectedEpisode = 0;
        // Read again for each mission, so progress stored by the one before moves the choice on.
        holder->selectedMission = engine::PlayerPrefs::GetInt(k::Episode(0));
      }
      drovane::Autopilot::Options pilotOptions;
      pilotOptions.watchRewardVideo = true;
      // A new pilot for each attempt keeps its log and its result apart from earlier ones.
      auto pilot = std::make_shared<drovane::Autopilot>(pilotOptions);
      rt.input().AddDriver(pilot);
      bool inMission = false;
      sim.Until(
          [&] {
            // Remembers that a mission was seen. Without it the wait would end on its first check,
            // with the menu still active and no game manager yet.
            if (GameManagerScript::Instance) inMission = true;
            engine::Scene* s = engine::SceneManager::GetActiveScene();
            return inMission && !GameManagerScript::Instance && s &&
                   s->name == content::kMainMenuScene;
          },
          900.0f);
      // Reached on a timeout: "start" if no game manager ever appeared, "end" if one did but the
      // return to the menu was not seen. The run goes on with the next attempt.
      if (!inMission || GameManagerScript::Instance) {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        std::fprintf(stderr, "economy: day %d: the mission did not %s (scene %s)%s%s\n", day + 1,
                     inMission ? "end" : "start", s ? s->name.c_str() : "none",
                     pilot->log().empty() ? "" : "; the autopilot last: ",
                     pilot->log().empty() ? "" : pilot->log().back().c_str());
        // Back to the menu for the next attempt, as a player would restart the game.
        engine::SceneManager::LoadScene(content::kMainMenuScene);
        sim.Frames(2);
      }
      if (pilot->missionWon()) {
        ++row.missionsWon;
        ++wonTotal;
      }
      // The driver goes first so it cannot press anything after the release; the frames that
      // follow let the game see the inputs up.
      rt.input().RemoveDriver(pilot.get());
      rt.input().ReleaseAll();
      sim.Frames(2);
    }
    row.coins = engine::PlayerPrefs::GetInt(k::haveCoins);
    row.grenades = engine::PlayerPrefs::GetInt(k::haveGrenades);
    row.healthKits = engine::PlayerPrefs::GetInt(k::haveHealthKit);
    row.progress = engine::PlayerPrefs::GetInt(k::Episode(0));
    row.videos = mobile_ads::MobileAds::Get().rewardsEarned() - videosBefore;
    row.weapons = OwnedWeapons();
    rows.push_back(row);
    if (!request.json) {
      if (day == 0)
        std::printf("%4s  %-10s  %5s  %8s  %8s  %4s  %4s  %8s  %6s  %s\n", "day", "date", "claim",
                    "coins", "grenades", "kits", "won", "progress", "videos", "weapons");
      std::string weapons;
      for (const std::string& w : row.weapons)
        weapons += (weapons.empty() ? "" : " ") + w;
      // The text made by to_string lives until the whole printf call ends, so its pointer is good
      // here.
      std::printf("%4d  %-10s  %5s  %8d  %8d  %4d  %4d  %8d  %6d  %s\n", row.day, row.date.c_str(),
                  row.claimedDay ? std::to_string(row.claimedDay).c_str() : "-", row.coins,
                  row.grenades, row.healthKits, row.missionsWon, row.progress, row.videos,
                  weapons.c_str());
      // Shows each row at once, even through a pipe. JSON is held back to the end so that stdout
      // carries a single object.
      std::fflush(stdout);
    }
  }
  if (request.json) {
    nlohmann::json out;
    out["days"] = nlohmann::json::array();
    for (const DayRow& r : rows)
      out["days"].push_back({{"day", r.day},
                             {"date", r.date},
                             {"claimed_day", r.claimedDay},
                             {"coins", r.coins},
                             {"grenades", r.grenades},
                             {"health_kits", r.healthKits},
                             {"missions_won", r.missionsWon},
                             {"progress", r.progress},
                             {"videos", r.videos},
                             {"weapons", r.weapons}});
    out["missions_won"] = wonTotal;
    std::printf("%s\n", out.dump().c_str());
  }
  return 0;
}

}  // namespace drovane
