/*
 * Plays one team match headless and prints its outcome, as one JSON object or as tables. The
 * autopilot clicks from the boot scene into the lobby while the frame loop steps the runtime and
 * watches for the match object to appear. From then until the result is shown, the loop copies the
 * score and both rosters each frame, because the match object is gone by the time the menu is back
 * and the summary is built from those copies. A watch sampled about once a game second counts bots
 * that stay idle in one place. The loop ends on the return to the menu, at the match's time limit
 * or at a fixed number of frames.
 */
#include "apps/drovane/TeamMatchAutoplay.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "apps/autopilot/Autopilot.h"
#include "content/Content.h"
#include "engine/Engine.h"
#include "game/ai/SoldierHealth.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/tdm/DTMManagerScript.h"
#include "game/tdm/TDMTimeHandlerScript.h"
#include "platform/tactical_ai/Soldier.h"

namespace drovane {
namespace {

namespace k = prefs_keys;
using engine::Ref;
using engine::Vector3;

// A bot that has neither fought nor moved a few metres for 30 s of game time is stuck.
class StuckWatch {
 public:
  static constexpr double kStuckSeconds = 30.0;
  // Each bot is measured from its anchor, the place where it last counted as active, not from the
  // previous sample. A bot creeping 0.5 m a sample passes the 2 m limit on the fifth one and gets
  // a new anchor.
  void Sample(double now) {
    for (tactical_ai::Soldier* s : tactical_ai::Soldier::Live()) {
      engine::GameObject* go = s->gameObject();
      Entry* e = nullptr;
      for (Entry& x : entries_)
        if (x.bot.get() == go) e = &x;
      const Vector3 at = go->transform()->position();
      // A bot seen for the first time gets its starting point and no verdict. The push may move
      // the entries in memory, so the pointer found above must not be used after it.
      if (!e) {
        entries_.push_back({go, at, now, false});
        continue;
      }
      // A dead bot counts as busy, so the wait while it is down does not add to its idle time.
      // Without a health component the state alone decides.
      auto* health = go->GetComponent<SoldierHealth>();
      const bool busy =
          s->state() == tactical_ai::SoldierState::Engage || (health && health->isDead());
      if (busy || engine::Vec3::Distance(at, e->anchor) > 2.0f) {
        e->anchor = at;
        // The limit is strict: with an anchor set at 10 s, a sample at 40 s passes and one at 41 s
        // counts the bot as stuck.
        e->since = now;
      } else if (!e->counted && now - e->since > kStuckSeconds) {
        e->counted = true;
        ++stuck_;
        char where[160];
        std::snprintf(
            where, sizeof where, "%s at (%.1f, %.1f, %.1f), %s", go->name.c_str(),
            static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z),
            s->state() == tactical_ai::SoldierState::Investigate ? "investigating" : "idle");
        names_.push_back(where);
      }
    }
  }
  int stuck() const { return stuck_; }
  const std::vector<std::string>& names() const { return names_; }

 private:
  struct Entry {
    Ref<engine::GameObject> bot;
    Vector3 anchor;
    double since;
    // Stays set once the bot has been counted, even if it moves again later, so one bot adds at
    // most one to the total.
    bool counted;
  };
  std::vector<Entry> entries_;
  int stuck_ = 0;
  std::vector<std::string> names_;
};

// Makes a name fit inside a JSON string: quotes and backslashes get a backslash, control
// characters are dropped. The cast to unsigned keeps UTF-8 bytes, which a signed char would hold
// as negative numbers below 0x20.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out;
}

std::string RosterJson(const std::vector<PlayerInfo>& team) {
  std::string out = "[";
  for (std::size_t i = 0; i < team.size(); ++i)
    out += (i ? ", " : "") + std::string("{\"name\": \"") + Escape(team[i].playerName) +
           "\", \"kills\": " + std::to_string(team[i].playerKills) +
           ", \"deaths\": " + std::to_string(team[i].playerDeaths) + "}";
  return out + "]";
}

void PrintRoster(const char* title, const std::vector<PlayerInfo>& team, bool teamA) {
  std::printf("%-22s %5s %6s\n", title, "kills", "deaths");
  for (std::size_t i = 0; i < team.size(); ++i)
    std::printf("  %-20s %5d %6d%s\n", team[i].playerName.c_str(), team[i].playerKills,
                team[i].playerDeaths,
                teamA && static_cast<int>(i) == tdm::kPlayerRosterIndex ? "  (the player)" : "");
}

}  // namespace

int PlayTeamMatch(const std::filesystem::path& data, std::uint32_t seed,
                  const TeamMatchRequest& request) {
  engine::RuntimeOptions options;
  options.dataFolder = data;
  options.seed = seed;
  engine::Runtime rt(options);
  content::RegisterContent(rt);
  drovane::Autopilot::Options pilotOptions;
  pilotOptions.teamMatch = true;
  auto pilot = std::make_shared<drovane::Autopilot>(pilotOptions);
  rt.input().AddDriver(pilot);
  const int battlegrounds = static_cast<int>(std::size(content::kBattlegroundScenes));
  // An index outside the list falls back to the first battleground instead of reading past the
  // array.
  const int ground =
      request.battleground < 0 || request.battleground >= battlegrounds ? 0 : request.battleground;
  const std::string groundName(1, static_cast<char>('A' + ground));
  if (!request.json)
    std::printf("drovane team match (headless), battleground %s, data folder %s, seed %u\n",
                groundName.c_str(), data.c_str(), seed);

  engine::SceneManager::LoadScene(content::kBootScene);
  const auto wallStart = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point matchWallStart = wallStart;
  double matchStart = -1.0, matchEnd = -1.0, nextSample = 0.0, nextReport = 0.0;
  bool sawMatch = false, ended = false, backInMenu = false, byClock = false;
  int coinsBefore = 0;
  std::vector<PlayerInfo> teamA, teamB;
  int killsA = 0, killsB = 0;
  StuckWatch stuck;
  std::size_t printed = 0;
  for (long frame = 0; frame < 60L * 60 * 40 && !backInMenu; ++frame) {
    // Written before each step until the match appears, so a choice the menus make on the way is
    // replaced by the requested one.
    if (auto* holder = MMDataPersistenceHolderScript::Instance.get(); holder && !sawMatch)
      holder->selectedEpisode = ground;
    rt.Step();
    if (request.speed > 0.0f)
      std::this_thread::sleep_for(std::chrono::duration<double>(
          rt.options().manualFrameSeconds / static_cast<double>(request.speed)));
    for (; printed < pilot->log().size(); ++printed)
      if (!request.json && pilot->log()[printed].find("target") == std::string::npos)
        std::printf("  autopilot: %s\n", pilot->log()[printed].c_str());
    DTMManagerScript* match = DTMManagerScript::Instance.get();
    const double now = rt.time().time;
    if (match && !sawMatch) {
      sawMatch = true;
      matchStart = now;
      matchWallStart = std::chrono::steady_clock::now();
      coinsBefore = engine::PlayerPrefs::GetInt(k::haveCoins);
      if (!request.json)
        std::printf("match on %s begins\n", engine::SceneManager::GetActiveScene()->name.c_str());
    }
    // The copies stop with the frame that shows the result, so later changes to the match do not
    // reach the summary.
    if (match && !ended) {
      killsA = match->TeamAKills;
      killsB = match->TeamBKills;
      teamA = match->teamAplayersData;
      teamB = match->teamBplayersData;
      if (now >= nextSample) {
        nextSample = now + 1.0;
        stuck.Sample(now);
      }
      if (!request.json && now >= nextReport) {
        nextReport = now + 60.0;
        std::printf("  %4.0f s: %d - %d\n", now - matchStart, killsA, killsB);
      }
      const bool shown = (match->victoryTAG && match->victoryTAG->activeInHierarchy()) ||
                         (match->defeatTAG && match->defeatTAG->activeInHierarchy());
      if (shown) {
        ended = true;
        matchEnd = now;
        auto* clock = engine::Object::FindObjectOfType<TDMTimeHandlerScript>();
        byClock = clock && clock->timesUp;
      } else if (now - matchStart > request.maxSeconds) {
        if (!request.json)
          std::printf("the match did not end in %.0f s; giving up\n",
                      static_cast<double>(request.maxSeconds));
        // Leaves with `ended` still false, which makes the result "unfinished" and the exit code
        // 3.
        break;
      }
    }
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    // The menu is also the active scene on the way in, so its name counts only after a result and
    // once the match object is gone.
    backInMenu = ended && !match && active && active->name == content::kMainMenuScene;
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - matchWallStart).count();
  const int paid = engine::PlayerPrefs::GetInt(k::haveCoins) - coinsBefore;
  // Decided by the score, not by which result tag was shown: equal kills read as a draw either
  // way.
  const char* result = !ended            ? "unfinished"
                       : killsA > killsB ? "victory"
                       : killsA < killsB ? "defeat"
                                         : "draw";
  const char* endedBy = !ended ? "none" : byClock ? "clock" : "kill limit";
  const double length = ended ? matchEnd - matchStart : 0.0;
  if (request.json) {
    std::printf(
        "{\"mode\": \"tdm\", \"battleground\": \"%s\", \"seed\": %u, \"result\": \"%s\", "
        "\"ended_by\": \"%s\", "
        "\"team_a_kills\": %d, \"team_b_kills\": %d, \"match_seconds\": %.1f, "
        "\"wall_seconds\": %.1f, \"coins_paid\": %d, \"matches_played\": %d, "
        "\"back_in_menu\": %s, \"stuck_bots\": %d, \"team_a\": %s, \"team_b\": %s}\n",
        groundName.c_str(), seed, result, endedBy, killsA, killsB, length, wall, paid,
        engine::PlayerPrefs::GetInt(k::isTDMPlayed), backInMenu ? "true" : "false", stuck.stuck(),
        RosterJson(teamA).c_str(), RosterJson(teamB).c_str());
  } else {
    std::printf("\nresult: %s by %s, %d - %d, %.1f s of game time (%.1f s wall)\n", result, endedBy,
                killsA, killsB, length, wall);
    PrintRoster("team A (blue)", teamA, true);
    PrintRoster("team B (red)", teamB, false);
    std::printf("coins paid %d, matches played %d, bots stuck > 30 s: %d%s\n", paid,
                engine::PlayerPrefs::GetInt(k::isTDMPlayed), stuck.stuck(),
                backInMenu ? ", back in the menu" : "");
    for (const std::string& name : stuck.names())
      std::printf("  stuck: %s\n", name.c_str());
  }
  // As for a mission: a match that ran out of time unfinished is exit code 3.
  return ended ? 0 : 3;
}

}  // namespace drovane
