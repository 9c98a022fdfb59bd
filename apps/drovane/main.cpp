// The drovane command. Headless, `play` walks the real scenes as a player would: boot, the
// privacy notice, the main menu, into the first mission played by the autopilot, the results,
// and back to the menu, printing what happens.
#include <CLI/CLI.hpp>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "apps/autopilot/Autopilot.h"
#include "apps/drovane/Arena.h"
#include "apps/drovane/DataTools.h"
#include "apps/drovane/Economy.h"
#include "apps/drovane/LevelTools.h"
#include "apps/drovane/PlayWindow.h"
#include "apps/drovane/ScriptRunner.h"
#include "apps/drovane/TeamMatchAutoplay.h"
#include "apps/drovane/script/Command.h"
#include "content/Content.h"
#include "content/WeaponCatalogue.h"
#include "engine/Engine.h"
#include "engine/app/DeviceClock.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"
#include "game/GameConstants.h"
#include "game/mediation/AdmobEventListener.h"
#include "game/mediation/MediationSeams.h"
#include "game/mediation/SDKManager.h"
#include "game/player/playercontroller.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/session/EpisodeModeHandler.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"
#include "game/story/StoryMode_handler.h"
#include "game/weapons/slowmobullet.h"
#include "platform/mobile_ads/MobileAds.h"
#include "platform/remote_config/RemoteConfig.h"

namespace {

// An environment variable that is set but empty counts as unset, so the search moves on to the
// next place: XDG_DATA_HOME, then the home folder, then the system's temporary folder.
std::filesystem::path DefaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "drovane";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local/share/drovane";
  return std::filesystem::temp_directory_path() / "drovane";
}

// Steps the runtime and keeps the printed transcript. The active scene is compared after each
// step, so a scene that stays for a single frame of a longer Frames call is still reported.
class Tour {
 public:
  explicit Tour(engine::Runtime& rt) : rt_(rt) {}

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      rt_.Step();
      ReportScene();
    }
  }
  // Play sets this for --json, so the transcript does not mix with the summary object on standard
  // output.
  bool quiet = false;
  void Say(const std::string& line) {
    if (quiet) return;
    std::printf("[%7.2fs] %s\n", static_cast<double>(engine::Time::realtimeSinceStartup()),
                line.c_str());
  }

 private:
  // The remembered name starts empty and a missing scene reads as empty too, so nothing is said
  // before the first scene is active. The name is updated even while quiet.
  void ReportScene() {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    std::string name = s ? s->name : "";
    if (name != lastScene_) {
      Say("scene " + name);
      lastScene_ = name;
    }
  }
  engine::Runtime& rt_;
  std::string lastScene_;
};

// Declared ahead because Play needs it before its definition further down.
engine::RuntimeOptions Options(const std::filesystem::path& data, std::uint32_t seed);

// Health as the HUD shows it: hit points / 10, rounded as the HUD rounds.
int HudHealth(float hitpoints) {
  // 87 hit points become 8.7 and show as 9. Values below zero are raised to 0 first, so the -1
  // that stands for "no health seen yet" also comes out as 0.
  return static_cast<int>(engine::Mathf::Round(std::max(0.0f, hitpoints) / 10.0f));
}

// What Play is asked to do. The headless tour uses these defaults with its own speed, while
// `autoplay` fills in the rest from its flags.
struct PlayRequest {
  int mode = game::kModeSolo;  // the menu holder's: episode missions or the grid's layouts
  bool story = false;          // a story level, through the story menu (mode 0 underneath)
  int episode = 0;
  int mission = -1;           // -1: whatever the menu's campaign path starts
  float maxSeconds = 600.0f;  // game time in the mission before the autopilot gives up
  int scene = 0;              // the place in the holder's gameplay scene list
  bool json = false;
  // 0: as fast as the machine allows; N: paced to N times real time (for watching a run).
  float speed = 0.0f;
  bool watchVideo = false;  // the autopilot asks for the results' reward video
  int weapon = -1;          // a catalogue weapon lent for the mission (-1: the profile's own)
  // `autoplay` tells a mission that ran out of --max-seconds (3) from one that ended (0).
  bool autoplay = false;
  std::string modeName = "episode";  // as --mode named it, for the summary
  // For the JSON summary; the runtime gets its seed through Play's own parameter, so the caller
  // must pass the same number in both places.
  std::uint32_t seed = 1;
};

// The autopilot stamps its notes with the mission's own clock; the transcript keeps one clock.
std::string WithoutStamp(const std::string& note) {
  // A note such as "12.5 reloads" becomes "reloads", while "3/10 done" stays whole because no
  // space follows the leading digits. The cast is needed because isdigit is undefined for negative
  // char values.
  std::size_t digits = 0;
  while (digits < note.size() && (std::isdigit(static_cast<unsigned char>(note[digits])) ||
                                  note[digits] == '.' || note[digits] == '-'))
    ++digits;
  if (digits > 0 && digits < note.size() && note[digits] == ' ') return note.substr(digits + 1);
  return note;
}

// The ads SDK's behaviour for this run (`--ads SPEC`), on top of the data folder's file.
std::string adsSpec;
// The remote-config "server" for this run (`--remote-config FILE`), instead of the data
// folder's remote-config.json.
std::string remoteConfigFile;
// Applies the command line's ad and remote-config choices to the process-wide SDK objects. An
// unreadable server file is reported and the run goes on without server values.
void ConfigureAds() {
  if (!remoteConfigFile.empty()) {
    std::string why;
    if (!remote_config::RemoteConfig::Get().LoadServerFile(remoteConfigFile, &why))
      std::fprintf(stderr, "drovane: %s; the server has no values\n", why.c_str());
  }
  // The reason from ApplySpec is not looked at below, because the option's check in main has
  // already refused a spec that does not parse.
  if (adsSpec.empty()) return;
  std::string why;
  mobile_ads::ApplySpec(mobile_ads::MobileAds::Get().settings(), adsSpec, &why);
}

// What the ad package did in the run, for the summary.
struct AdsSummary {
  int completed = 0, closedEarly = 0, rewards = 0, errors = 0, interstitials = 0;
  int loadFailures = 0, showFailures = 0, timeOuts = 0;
};
// Gathers counts from the SDK, the event log and the game's own ad objects. The manager and the
// listener may be absent, in which case their counts stay at zero. Play calls it before its
// runtime is destroyed, while those objects can still be reached.
AdsSummary SummariseAds() {
  AdsSummary s;
  auto& sdk = mobile_ads::MobileAds::Get();
  s.completed = sdk.rewardsEarned();
  s.closedEarly = sdk.videosClosedEarly();
  s.interstitials = sdk.shows(mobile_ads::Format::Interstitial);
  s.errors = MediationEvents::Get().Count("error");
  if (SDKManager* sdkManager = SDKManager::Instance.get()) s.timeOuts = sdkManager->requestTimeOuts;
  if (AdmobEventListener* l = AdmobEventListener::Active()) {
    s.rewards = l->rewardsGiven;
    s.loadFailures = l->loadFailures;
    s.showFailures = l->showFailures;
  }
  return s;
}

// One run as a player: the autopilot taps through the boot and the menus, plays the mission to
// its end and leaves for the menu. The transcript is printed as it goes.
int Play(const std::filesystem::path& data, std::uint32_t seed, const PlayRequest& request) {
  namespace k = prefs_keys;
  engine::Runtime rt(Options(data, seed));
  // A data folder in use by another copy ends the run here, before the content is registered or a
  // scene is loaded.
  if (drovane::HeldByAnotherCopy(rt, data)) return 1;
  content::RegisterContent(rt);
  ConfigureAds();
  drovane::Autopilot::Options pilotOptions;
  pilotOptions.story = request.story;
  pilotOptions.watchRewardVideo = request.watchVideo;
  auto pilot = std::make_shared<drovane::Autopilot>(pilotOptions);
  // The driver goes in before the boot scene is loaded, so the autopilot is in place from the
  // first step. The shared pointer is kept here as well, since the loop reads its log and the
  // mission's outcome from it.
  rt.input().AddDriver(pilot);
  Tour tour(rt);
  tour.quiet = request.json;
  if (!request.json)
    std::printf("drovane (headless), data folder %s, seed %u\n", data.c_str(), seed);

  engine::SceneManager::LoadScene(content::kBootScene);
  tour.Frames(3);
  if (!request.json)
    tour.Say("launch number " + std::to_string(engine::PlayerPrefs::GetInt(k::SessionCount)));
  // How many of the autopilot's notes have been handled, so each one is printed a single time
  // however many arrive in a frame.
  std::size_t printed = 0;
  // A start of -1 means that no mission has begun; the summary then reports 0 seconds.
  double missionStart = -1.0, nextReport = 0.0;
  bool sawMission = false, backInMenu = false, progressOpened = false, bulletFlying = false;
  GameManagerScript* session = nullptr;
  int kills = 0, headshots = 0, enemies = 0;
  // The profile's counters when the mission began: what the mission earned is the difference.
  int coinsBefore = 0, headHitsBefore = 0;
  // These begin as the request and are replaced by the menu holder's choice once the mission
  // starts. With no mission asked for, the summary can then name the one the menu picked instead
  // of -1.
  int missionIndex = request.mission, episodeIndex = request.episode;
  float health = 0, lowestHealth = -1;
  // When the mission ended (game time), and the story level's objective kind.
  double missionOver = -1.0;
  std::string storyKind;
  // Real seconds are what the manual clock counts; a generous bound keeps a stuck run finite.
  for (int frame = 0; frame < 60 * 60 * 30 && !backInMenu; ++frame) {
    // The menus carry the choice in: the autopilot clicks its way to the mission, on the
    // campaign's screens or on the environment grid's.
    if (auto* holder = MMDataPersistenceHolderScript::Instance.get(); holder && !sawMission) {
      const bool grid = request.mode == game::kModeEnvironmentGrid;
      // The grid's environment button picks its scene; the campaign plays the one asked for.
      if (!grid) holder->selectedScene = request.scene;
      // Lent as the trial offer lends one: the mission's first placement draws it.
      if (request.weapon >= 0 &&
          (!holder->isTrailWeapon || holder->trailWeaponID != request.weapon)) {
        // Checked again each frame until the mission is seen, so if the menus clear the flag or
        // change the weapon, the loan is put back before the next step.
        holder->isTrailWeapon = true;
        holder->trailWeaponID = request.weapon;
      }
      // Done once, and held back until the v1_0 setting is nonzero. On a new folder the loop
      // simply tries again each frame until that happens.
      if (grid && !progressOpened && engine::PlayerPrefs::GetInt(k::v1_0) != 0) {
        progressOpened = true;
        // The key uses the index from 0 while the transcript counts from 1: index 2 writes
        // "LevelCountEnv2" and is announced as environment 3.
        const std::string progress = "LevelCountEnv" + std::to_string(request.episode);
        const int mission =
            request.mission >= 0 ? request.mission : engine::PlayerPrefs::GetInt(progress);
        // Progress is raised and not lowered: a stored 7 stays when mission 3 is asked for, and
        // becomes 10 when mission 10 is. Without --mission the stored value is itself the mission,
        // so nothing is written.
        if (engine::PlayerPrefs::GetInt(progress) < mission) {
          engine::PlayerPrefs::SetInt(progress, mission);
          if (!request.json)
            tour.Say("progress of environment " + std::to_string(request.episode + 1) + " set to " +
                     std::to_string(mission) + " so the mission is open");
        }
        // Told to the autopilot after the progress is stored, so the mission is already open when
        // it goes looking for it.
        pilot->ChooseGridMission(request.episode, mission);
      }
      // A campaign mission is reached by clicks: the episode, then the mission. One not yet
      // open is opened first, as a player who had come that far would find it.
      if (request.mission >= 0 && request.mode == game::kModeSolo && !progressOpened &&
          engine::PlayerPrefs::GetInt(k::v1_0) != 0) {
        // Set for the story and the episode branch alike, so the settings are written and the
        // autopilot is instructed once, not on every menu frame.
        progressOpened = true;
        if (request.story) {
          // The story menu plays its current level: the one after the last cleared.
          if (engine::PlayerPrefs::GetInt(k::storymode) < request.mission) {
            // The autopilot gets no mission number on this path; the stored progress alone selects
            // the level. It is raised to the requested level and left as it is when already there
            // or beyond.
            engine::PlayerPrefs::SetInt(k::storymode, request.mission);
            if (!request.json)
              tour.Say("story progress set to " + std::to_string(request.mission) +
                       " so the level is the current one");
          }
        } else {
          const std::string progress = k::Episode(request.episode);
          if (engine::PlayerPrefs::GetInt(progress) < request.mission) {
            engine::PlayerPrefs::SetInt(progress, request.mission);
            if (!request.json)
              tour.Say("progress of episode " + std::to_string(request.episode + 1) + " set to " +
                       std::to_string(request.mission) + " so the mission is open");
          }
          // Written even when the progress was already high enough, because the episode has its
          // own flag beside the mission count.
          engine::PlayerPrefs::SetInt(k::IsEpisode(request.episode), 1);
          pilot->ChooseMission(request.episode, request.mission);
        }
      }
    }
    // The step comes after the holder and the settings are written, so the menu scripts see the
    // choices in this same frame, and before the session is read below, so the transcript reflects
    // the frame just played.
    tour.Frames(1);
    // Speed 0 skips the sleep and also avoids a division by zero. At speed 2 a frame of 0.02 s
    // sleeps for 0.01 s, and the time spent on the step itself comes on top.
    if (request.speed > 0.0f)
      std::this_thread::sleep_for(std::chrono::duration<double>(
          rt.options().manualFrameSeconds / static_cast<double>(request.speed)));
    for (; printed < pilot->log().size(); ++printed)
      if (!request.json) tour.Say("autopilot: " + WithoutStamp(pilot->log()[printed]));
    // Fetched anew after each step, because a scene change can remove the session. Its absence is
    // also what tells the loop that the mission has been left.
    session = GameManagerScript::Instance.get();
    // Latched on the first frame the autopilot reports the end, so time spent on the results
    // screen does not lengthen the mission in the summary.
    if (session && pilot->missionOver() && missionOver < 0) missionOver = rt.time().time;
    // Runs once, on the first frame with a session, and records the profile's coins and head hits.
    // Taken later, those starting values would already include some of what the mission earned.
    if (session && !sawMission) {
      sawMission = true;
      missionStart = rt.time().time;
      coinsBefore = engine::PlayerPrefs::GetInt(k::haveCoins);
      if (auto* holder = MMDataPersistenceHolderScript::Instance.get()) {
        missionIndex = holder->selectedMission;
        episodeIndex = holder->selectedEpisode;
      }
      headHitsBefore = engine::PlayerPrefs::GetInt(k::PlayerHeadshots);
      const EpisodeModeHandler* episode = EpisodeModeHandler::Instance.get();
      // Kept as text because the summary is printed after the return to the menu. It stays empty
      // when the scene has no story handler.
      if (auto* handler = StoryMode_handler::Instance.get())
        storyKind = StoryModeName(handler->CurrentMode);
      if (request.story && !request.json) tour.Say("story level, objective " + storyKind);
      if (request.weapon >= 0 && !request.json)
        tour.Say(std::string("weapon ") + content::WeaponCatalogue()[request.weapon].name +
                 " lent for the mission");
      // The mission counter's label may be missing, in which case the scene's name stands in for
      // it.
      if (!request.json)
        tour.Say("mission " +
                 (session->missionCounter
                      ? session->missionCounter->text
                      : std::string(engine::SceneManager::GetActiveScene()->name)) +
                 ": " + std::to_string(session->totalInLevelEnemy) + " enemies to clear" +
                 (episode && episode->bossMission ? ", the last a boss" : ""));
    }
    // Compares the flag with its last seen value, so the transcript gets one line when the bullet
    // starts and one when it lands, not one a frame.
    if (slowmobullet::lstbult != bulletFlying) {
      bulletFlying = slowmobullet::lstbult;
      if (!request.json)
        tour.Say(bulletFlying ? "the shot at the last soldier flies in slow motion"
                              : "the slow-motion bullet has landed");
    }
    if (session) {
      // Catches up when several enemies fall in one step: going from 3 to 5 kills prints lines for
      // 4 and 5, both with the headshot total as it stands after the step.
      for (int n = kills + 1; !request.json && n <= session->totalKilledEnemies; ++n)
        tour.Say("kill " + std::to_string(n) + "/" + std::to_string(session->totalInLevelEnemy) +
                 ", headshots " + std::to_string(session->totalHeadshot));
      // Copied every frame the session exists; the last copy is what the summary prints once the
      // session is gone.
      kills = session->totalKilledEnemies;
      headshots = session->totalHeadshot;
      // The player or its controller can be missing for a frame. Health then keeps its previous
      // value and does not drop to zero.
      if (auto* pc =
              session->player ? session->player->GetComponent<playercontroller>() : nullptr) {
        health = pc->hitpoints;
      }
      // The sweep's measure of how hard a mission pressed the player, as the HUD showed it.
      if (!pilot->missionOver() && (lowestHealth < 0 || health < lowestHealth))
        lowestHealth = health;
      enemies = session->totalInLevelEnemy;
      if (!request.json && !pilot->missionOver() && rt.time().time >= nextReport) {
        // The next report is due 15 game seconds from now, and the first comes at once because the
        // due time starts at 0.
        nextReport = rt.time().time + 15.0;
        tour.Say("kills " + std::to_string(kills) + "/" +
                 std::to_string(session->totalInLevelEnemy) + ", headshots " +
                 std::to_string(headshots) + ", health " + std::to_string(HudHealth(health)));
      }
      if (!pilot->missionOver() && rt.time().time - missionStart > request.maxSeconds) {
        if (!request.json) tour.Say("the autopilot gives up; back to the menu");
        // Loading the menu directly skips the results. The autopilot's mission is still not over,
        // so the result reads "unfinished" and `autoplay` returns 3.
        engine::SceneManager::LoadScene(content::kMainMenuScene);
      }
    }
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    // The menu is also active before the mission, so its name counts only after a session has been
    // seen and has gone again.
    backInMenu = sawMission && !session && active && active->name == content::kMainMenuScene;
  }
  // Five more steps run in the menu before the ad counters and the profile are read for the
  // summary.
  tour.Frames(5);
  const bool won = pilot->missionWon();
  const AdsSummary ads = SummariseAds();
  if (request.json) {
    // The optional parts carry their own leading comma, so an empty string leaves the object valid
    // when there is no story or lent weapon to report.
    std::string story;
    if (request.story)
      story = ", \"objective\": \"" + storyKind + "\", \"story_progress\": " +
              std::to_string(engine::PlayerPrefs::GetInt(k::storymode));
    const std::string weapon =
        request.weapon >= 0 ? ", \"weapon\": " + std::to_string(request.weapon) : "";
    // The earned coins are the balance now minus the balance at the start: 500 before and 650
    // after give 150. When no mission began there is no starting balance, so the summary prints 0
    // for them.
    const int coins = engine::PlayerPrefs::GetInt(k::haveCoins);
    const int headHits = engine::PlayerPrefs::GetInt(k::PlayerHeadshots) - headHitsBefore;
    // "lost" needs a mission that ended without a win; one that did not end is "unfinished". The
    // seconds run from the start to the latched end, so 42.0 to 130.5 gives 88.5, or up to now
    // when the mission was still going.
    std::printf(
        "{\"mode\": \"%s\", \"episode\": %d, \"mission\": %d, \"seed\": %u, "
        "\"result\": \"%s\", \"kills\": %d, \"headshots\": %d, \"head_hits\": %d, "
        "\"coins_earned\": %d, \"coins\": %d, "
        "\"episode_progress\": %d, \"seconds\": %.1f, \"frames\": %ld, \"enemies\": %d, "
        "\"lowest_health\": %d, "
        "\"videos_completed\": %d, \"videos_closed_early\": %d, \"rewards_given\": %d, "
        "\"interstitials\": %d, \"ad_errors\": %d, \"ad_load_failures\": %d, "
        "\"ad_show_failures\": %d, \"ad_timeouts\": %d, \"out_of_rounds\": %s%s%s}\n",
        request.modeName.c_str(), episodeIndex, missionIndex, request.seed,
        won ? "won" : (pilot->missionOver() ? "lost" : "unfinished"), kills, headshots, headHits,
        sawMission ? coins - coinsBefore : 0, coins,
        engine::PlayerPrefs::GetInt(k::Episode(request.episode)),
        missionOver >= 0 ? missionOver - missionStart
                         : (missionStart >= 0 ? rt.time().time - missionStart : 0.0),
        rt.time().frameCount, enemies, HudHealth(lowestHealth), ads.completed, ads.closedEarly,
        ads.rewards, ads.interstitials, ads.errors, ads.loadFailures, ads.showFailures,
        ads.timeOuts, pilot->gaveUp() ? "true" : "false", story.c_str(), weapon.c_str());
  } else {
    tour.Say(std::string("result: ") + (won ? "mission complete" : "mission not won") + ", kills " +
             std::to_string(kills) + ", headshots " + std::to_string(headshots));
    tour.Say("profile: lifetime kills " +
             std::to_string(engine::PlayerPrefs::GetInt(k::PlayerKills)) + ", coins " +
             std::to_string(engine::PlayerPrefs::GetInt(k::haveCoins)) + ", episode " +
             std::to_string(request.episode + 1) + " progress " +
             std::to_string(engine::PlayerPrefs::GetInt(k::Episode(request.episode))) +
             (request.story
                  ? ", story progress " + std::to_string(engine::PlayerPrefs::GetInt(k::storymode))
                  : std::string()));
    tour.Say("ads: " + std::to_string(ads.interstitials) + " interstitials, " +
             std::to_string(ads.completed) + " videos watched, " + std::to_string(ads.closedEarly) +
             " closed early, " + std::to_string(ads.rewards) + " rewards, " +
             std::to_string(ads.errors) + " error events");
  }
  // Tested before the time-out code, so 3 is kept for a mission that began and did not finish,
  // while a run that reached no mission returns 1.
  if (!sawMission) return 1;
  // A mission that ended, won or lost, is a finished run; one still going when the time ran
  // out is not.
  return request.autoplay && !pilot->missionOver() ? 3 : 0;
}

engine::RuntimeOptions Options(const std::filesystem::path& data, std::uint32_t seed) {
  engine::RuntimeOptions options;
  options.dataFolder = data;
  options.seed = seed;
  return options;
}

// A script that cannot be read is a usage error, found before anything is touched.
bool ScriptReadable(const std::string& file) {
  std::error_code ec;
  // Both tests are needed: opening a directory can succeed on some systems, and a regular file may
  // still lack read permission. With the error code passed in, a path that cannot be examined
  // gives false and does not throw.
  if (!std::filesystem::is_regular_file(file, ec) || !std::ifstream(file)) {
    std::fprintf(stderr, "drovane script: cannot read the script '%s'\n",
                 drovane::Printable(file).c_str());
    return false;
  }
  return true;
}

int RunScript(const std::filesystem::path& data, std::uint32_t seed, const std::string& file) {
  // Binary mode hands the line endings over unchanged; the runner strips a '\r' and a leading
  // byte-order mark itself.
  std::ifstream in(file, std::ios::binary);
  // `relaunch` boots the game again the same way.
  auto boot = [data, seed]() -> std::unique_ptr<engine::Runtime> {
    auto rt = std::make_unique<engine::Runtime>(Options(data, seed));
    // On a relaunch the runner has already destroyed the old runtime, so this run's own hold on
    // the folder is gone by the time of the check. A null result makes the relaunch command fail
    // with a message.
    if (drovane::HeldByAnotherCopy(*rt, data)) return nullptr;
    content::RegisterContent(*rt);
    // Part of each boot, so the --ads and --remote-config choices are applied again after a
    // relaunch.
    ConfigureAds();
    return rt;
  };
  std::unique_ptr<engine::Runtime> rt = boot();
  if (!rt) return 1;
  // The runner is a temporary that owns the runtime, so the game has shut down before the result
  // is reported below. It keeps its own copy of `boot`, which holds the folder and seed by value.
  drovane::ScriptResult result = drovane::ScriptRunner(std::move(rt), boot).Run(in, std::cout);
  if (!result.ok) {
    std::fprintf(stderr, "%s: FAILED at %s\n", file.c_str(), result.message.c_str());
    return 1;
  }
  // The number counts the lines read, with blank lines and comments among them.
  std::printf("%s: all %d lines passed\n", file.c_str(), result.line);
  return 0;
}

// What a scene is for a user of the command: where the game starts, and how to play one.
std::string SceneRole(const std::string& name) {
  if (name == content::kBootScene) return "boot: where every run starts";
  if (name == content::kMainMenuScene) return "the menu";
  // The position in this list is the very value that --scene takes, so reordering the scenes
  // changes what the flag means.
  for (std::size_t i = 0; i < std::size(content::kGameplayScenes); ++i)
    if (name == content::kGameplayScenes[i])
      return "playable: autoplay --scene " + std::to_string(i);
  for (std::size_t i = 0; i < std::size(content::kBattlegroundScenes); ++i)
    if (name == content::kBattlegroundScenes[i])
      return std::string("playable: autoplay --mode tdm --battleground ") +
             static_cast<char>('A' + i);
  if (name == content::kArenaScene) return "playable: arena";
  return "";
}

int ListScenes() {
  // Built with default options and not stepped: the names are available as soon as the content is
  // registered, so no scene has to be loaded.
  engine::Runtime rt;
  content::RegisterContent(rt);
  for (const std::string& name : rt.SceneNames()) {
    const std::string role = SceneRole(name);
    std::printf("%s%s%s%s\n", name.c_str(), role.empty() ? "" : "  (", role.c_str(),
                role.empty() ? "" : ")");
  }
  return 0;
}

// `--fresh`: the run is a first launch. Only on a folder named with --data: emptying the
// player's own profile by accident is worse than asking for a folder. False (with the reason
// printed) when the folder cannot be emptied.
bool MakeFresh(const CLI::App& app, const std::string& data, const char* command) {
  // Asks whether the option was given, not what `data` holds, because `data` already contains the
  // default folder when it was not.
  if (app.get_option("--data")->count() == 0) {
    std::fprintf(stderr,
                 "drovane %s: --fresh needs --data DIR (it would empty your own profile "
                 "otherwise)\n",
                 command);
    return false;
  }
  std::string why;
  if (!drovane::EmptyDataFolder(data, why)) {
    std::fprintf(stderr, "drovane %s: --fresh: %s\n", command, why.c_str());
    return false;
  }
  return true;
}

int PlayTeamMatchFromFlags(const std::filesystem::path& data, std::uint32_t seed,
                           const PlayRequest& request, const std::string& battleground) {
  drovane::TeamMatchRequest match;
  // Exactly one capital letter is accepted, so "a" and "AB" are refused. With three battlegrounds
  // the bound is 'D', which lets A, B and C through.
  if (battleground.size() != 1 || battleground[0] < 'A' ||
      battleground[0] >= 'A' + static_cast<char>(std::size(content::kBattlegroundScenes))) {
    std::fprintf(stderr, "autoplay: no battleground '%s' (A, B or C)\n", battleground.c_str());
    return 2;
  }
  // The letter becomes an index: 'C' minus 'A' is 2.
  match.battleground = battleground[0] - 'A';
  match.json = request.json;
  match.speed = request.speed;
  // --max-seconds bounds the match; its default for a mission is shorter than a match.
  match.maxSeconds = std::max(request.maxSeconds, 700.0f);
  // The limit passed on is at least 700 game seconds: the default of 600 and an explicit 300 both
  // arrive as 700, while 1200 is kept.
  return drovane::PlayTeamMatch(data, seed, match);
}

}  // namespace

// Reads all flags first, then tests the subcommands one after another and returns from the first
// that applies. Usage errors return 2, and other results come from the function that did the work.
// With no subcommand, control falls through to the headless tour at the end.
int main(int argc, char** argv) {
  // The transcript and the window's banner appear as they happen, through a pipe too.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  CLI::App app{"Drovane: a first-person military shooter"};
  app.set_version_flag("--version", std::string("drovane ") + DROVANE_VERSION);
  std::string data = DefaultDataFolder().string();
  std::uint32_t seed = 1;
  bool headless = false;
  bool json = false;
  std::string scriptFile;
  app.add_option("--data", data, "Folder of the settings store and event logs");
  app.add_option("--seed", seed, "Seed of the random generator");
  app.add_option("--ads", adsSpec,
                 "The ads SDK's behaviour: a fault (nofill, slowfill, loaderror, showfail, "
                 "earlyclose, throw, nonet) or [FORMAT.]KEY=VALUE items, comma-separated")
      ->check([](const std::string& spec) {
        // The spec is tried on throwaway settings, so a mistake is reported as a usage error while
        // the SDK's real settings stay untouched until a run configures them. An empty string
        // tells the parser that the value is valid.
        mobile_ads::Settings probe;
        std::string why;
        return mobile_ads::ApplySpec(probe, spec, &why) ? std::string() : why;
      });
  std::string deviceDate;
  app.add_option("--date", deviceDate,
                 "The device's date and time, \"YYYY-MM-DD HH:MM\" (default: the system's)");
  app.add_option("--remote-config", remoteConfigFile,
                 "The remote-config server's values for this run (a JSON file)")
      ->check(CLI::ExistingFile);
  auto* play =
      app.add_subcommand("play", "Play the game (headless: a guided tour of the real scenes)");
  play->add_flag("--headless", headless, "Run without a window even where a display exists");
  drovane::WindowPlayOptions windowPlay;
  play->add_flag("--autopilot", windowPlay.autopilot, "In the window, let the autopilot play");
  play->add_option("--screenshot", windowPlay.screenshot,
                   "In the window, save a PNG picture to FILE (at --at seconds) and stop");
  play->add_option("--at", windowPlay.at, "Real seconds into the run for --screenshot")
      ->check(CLI::Range(0.0, 3600.0));
  PlayRequest playRequest;
  play->add_option("--speed", playRequest.speed, "Pace to N times real time (default: flat out)");
  auto* script =
      app.add_subcommand("script", "Run a scenario script; non-zero on the first failure");
  // Left optional for the parser so that --markdown works without a file; a missing one is caught
  // by hand after parsing.
  script->add_option("file", scriptFile, "The script");
  bool scriptMarkdown = false;
  script->add_flag("--markdown", scriptMarkdown,
                   "Print the commands as docs/SCRIPTS.md lists them (Markdown) and stop");
  // One variable serves three subcommands, as `json` serves two. They cannot clash because at most
  // one subcommand is accepted on a command line.
  bool fresh = false;
  script->add_flag("--fresh", fresh, "Start from an empty data folder (a first launch)");
  play->add_flag("--fresh", fresh,
                 "Start from an empty data folder (a first launch; needs --data)");
  script->footer(drovane::ScriptRunner::Help());
  auto* prefs = app.add_subcommand("prefs", "Show the settings store of the data folder");
  prefs->add_flag("--json", json, "As one JSON object");
  auto* scenes = app.add_subcommand("scenes", "List the game's scenes");
  auto* events =
      app.add_subcommand("events", "Show the analytics and attribution events of the data folder");
  events->add_flag("--json", json, "The events as they are stored, one JSON object a line");
  // Separate from the request behind `play`, so the defaults of one subcommand cannot leak into
  // the other.
  PlayRequest request;
  std::string mode = "episode";
  auto* autoplay =
      app.add_subcommand("autoplay", "One mission played by the autopilot, with a summary");
  autoplay->add_option("--mode", mode,
                       "episode, grid (the environment grid's laid-out missions), story "
                       "(story level --mission, 0 to 49, through the story menu) or tdm (a "
                       "team match from the lobby; --battleground)");
  autoplay->add_flag("--fresh", fresh,
                     "Start from an empty data folder (a first launch; needs --data)");
  autoplay
      ->add_option("--episode", request.episode,
                   "Episode index, 0 is the first (0 to 4); the menu shows it from 1")
      ->check(CLI::Range(0, 4));
  // The range applies to a value that was given. Leaving the flag out keeps -1, which lets the
  // menu choose the mission.
  autoplay
      ->add_option("--mission", request.mission,
                   "Mission (or story level) index, 0 is the first (0 to 49); the HUD shows "
                   "it from 1")
      ->check(CLI::Range(0, game::kLastMission));
  autoplay
      ->add_option("--scene", request.scene,
                   "Gameplay scene by its place in the list (1: Env_2, the drop)")
      ->check(CLI::Range(0, static_cast<int>(std::size(content::kGameplayScenes)) - 1));
  // Has no range here; the index is compared with the catalogue's size after parsing.
  autoplay->add_option("--weapon", request.weapon,
                       "Catalogue weapon (0 is the first) lent for the mission, as the trial "
                       "offer lends one");
  autoplay->add_option("--max-seconds", request.maxSeconds, "Game seconds before giving up");
  autoplay->add_flag("--json", request.json, "Print the summary as one JSON object");
  autoplay->add_option("--speed", request.speed, "Pace to N times real time (default: flat out)");
  drovane::ArenaRequest arenaRequest;
  auto* arena = app.add_subcommand("arena", "A headless battle of the game's own bots");
  arena->add_option("--bots", arenaRequest.bots, "Bots in all, split into two groups")
      ->check(CLI::Range(2, 256));
  arena->add_option("--max-seconds", arenaRequest.maxSeconds, "Game seconds before it is called")
      ->check(CLI::Range(1.0f, 3600.0f));
  arena->add_flag("--json", arenaRequest.json, "Print the result as one JSON object");
  autoplay->add_flag("--videos", request.watchVideo,
                     "On the results, the autopilot asks for the reward video");
  std::string battleground = "A";
  autoplay->add_option("--battleground", battleground,
                       "With --mode tdm: the battleground, A, B or C (default A)");
  drovane::EconomyRequest economyRequest;
  auto* economy = app.add_subcommand(
      "economy", "Days of play on a moving clock: calendar, missions, videos; a row a day");
  economy->add_option("--days", economyRequest.days, "Days to play")->check(CLI::Range(1, 3650));
  economy->add_option("--missions", economyRequest.missionsPerDay, "Missions a day")
      ->check(CLI::Range(0, 20));
  economy->add_option("--start", economyRequest.startDate,
                      "The first day, \"YYYY-MM-DD HH:MM\" (default: --date, else 2026-01-05)");
  economy->add_flag("--json", economyRequest.json, "Print the days as one JSON object");
  auto* level = app.add_subcommand("level", "The level files: list them, or check them");
  auto* levelList = level->add_subcommand("list", "The levels built into the program");
  std::vector<std::string> levelFiles;
  auto* levelCheck = level->add_subcommand(
      "check",
      "Load level files headless and check every point is on the navigation mesh and "
      "reachable from the player's start");
  levelCheck->add_option("files", levelFiles, "Level files (JSON)")->required();
  // `level` alone does nothing, so one of its own subcommands is required and leaving it out is a
  // usage error.
  level->require_subcommand(1);
  app.require_subcommand(0, 1);
  // --data and --seed may come after the subcommand too.
  for (CLI::App* sub : {play, script, prefs, scenes, autoplay, arena, economy})
    sub->fallthrough();
  // The help and version requests are exceptions derived from ParseError, so they must be caught
  // first. Otherwise asking for help would print an error and return 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // A usage error is one line and exit code 2, whatever the parser's own code for it.
    std::string why = e.what();
    // When the message has no line break, find returns npos and substr keeps the whole text.
    why = why.substr(0, why.find('\n'));
    std::fprintf(stderr, "drovane: %s (drovane --help)\n", drovane::Printable(why).c_str());
    return 2;
  }
  // The default folder is not empty, so this catches an empty value given on the command line.
  if (data.empty()) {
    std::fprintf(stderr, "drovane: --data needs a folder\n");
    return 2;
  }
  if (!deviceDate.empty()) {
    engine::DateTime when;
    if (!engine::DateTime::TryParseIso(deviceDate, when)) {
      std::fprintf(stderr, "drovane: --date takes \"YYYY-MM-DD HH:MM\"\n");
      return 2;
    }
    // Set before any runtime is created, so the run that follows starts on the requested date.
    engine::DeviceClock::SetLaunchDate(when);
  }
  if (*script) {
    // Printing the command list needs neither a script nor the data folder, so it comes before
    // both checks. The comma expression returns 0 after the text is written.
    if (scriptMarkdown) return std::fputs(drovane::script::MarkdownText().c_str(), stdout), 0;
    if (scriptFile.empty()) {
      std::fprintf(stderr, "drovane script: needs the script to run (drovane script --help)\n");
      return 2;
    }
    // Must stay ahead of MakeFresh: a mistyped script name then ends the run with the data folder
    // still intact.
    if (!ScriptReadable(scriptFile)) return 2;
    if (fresh && !MakeFresh(app, data, "script")) return 2;
    return RunScript(data, seed, scriptFile);
  }
  if (*economy) {
    // The run starts as a first launch: it empties the data folder, so it must be named.
    if (app.get_option("--data")->count() == 0) {
      std::fprintf(stderr, "drovane economy: needs --data DIR (it empties the folder first)\n");
      return 2;
    }
    economyRequest.data = data;
    economyRequest.seed = seed;
    // RunEconomy receives the folder and the seed but no ad flags, so the ad settings are put in
    // place before it starts.
    ConfigureAds();
    return drovane::RunEconomy(economyRequest);
  }
  if (*prefs) return drovane::ShowPrefs(data, json);
  if (*events) return drovane::ShowEvents(data, json);
  if (*arena) {
    // The seed is an option of the whole program, so it is copied over here; the arena request
    // carries no data folder.
    arenaRequest.seed = seed;
    return drovane::RunArena(arenaRequest);
  }
  if (*scenes) return ListScenes();
  // Tests that the flag was given, because -1 is also the default: an explicit --weapon -1 is
  // refused, while leaving it out keeps the profile's own weapon.
  if (*autoplay && app.get_subcommand("autoplay")->get_option("--weapon")->count() > 0) {
    const int weapons = static_cast<int>(content::WeaponCatalogue().size());
    if (request.weapon < 0 || request.weapon >= weapons) {
      std::fprintf(stderr, "autoplay: --weapon is a catalogue index, 0 to %d (not %d)\n",
                   weapons - 1, request.weapon);
      return 2;
    }
    if (mode == "tdm") {
      std::fprintf(stderr, "autoplay: --weapon lends a weapon for a mission, not a team match\n");
      return 2;
    }
  }
  if (*levelList) return drovane::ListLevels();
  if (*levelCheck) return drovane::CheckLevels(levelFiles);
  // Handled before the mode check below, which would otherwise refuse "tdm" as unknown.
  if (*autoplay && mode == "tdm") {
    if (fresh && !MakeFresh(app, data, "autoplay")) return 2;
    return PlayTeamMatchFromFlags(data, seed, request, battleground);
  }
  if (*autoplay) {
    if (mode != "episode" && mode != "grid" && mode != "story") {
      std::fprintf(stderr, "autoplay: mode '%s' is not in the game yet (episode, grid or story)\n",
                   mode.c_str());
      return 2;
    }
    // Story levels run under the solo mode with a separate flag, so Play has to look at `story` as
    // well as `mode` to tell them from episode missions.
    request.mode = mode == "grid" ? game::kModeEnvironmentGrid : game::kModeSolo;
    request.story = mode == "story";
    // A story level must be named: the default of -1 is refused here, whereas an episode run
    // accepts it and takes the menu's own choice.
    if (request.story && (request.mission < 0 || request.mission >= story::kStoryLevelCount)) {
      std::fprintf(stderr, "autoplay: a story level is 0 to %d (--mission)\n",
                   story::kStoryLevelCount - 1);
      return 2;
    }
    // Comes after the mode, weapon and story checks, so a command refused by them leaves the
    // folder as it was.
    if (fresh && !MakeFresh(app, data, "autoplay")) return 2;
    // Turns on exit code 3 for a mission that began but did not end; the headless tour returns 0
    // in that case.
    request.autoplay = true;
    request.modeName = mode;
    request.seed = seed;
    return Play(data, seed, request);
  }
  // Refused before the folder is emptied, so the wrong pair of flags costs no data.
  if (*play && !windowPlay.screenshot.empty() && headless) {
    std::fprintf(stderr, "play: --screenshot needs the window (drop --headless)\n");
    return 2;
  }
  if (*play && fresh && !MakeFresh(app, data, "play")) return 2;
  if (*play && !headless) {
    std::string why;
    // Zero or more is the finished window run's exit code. The value -1 means that no window
    // opened, and control goes on to the headless tour.
    if (int code = drovane::PlayWindow(data, seed, windowPlay, &why); code >= 0) return code;
    // A picture needs a window, so this request fails with 1 and does not fall back to a headless
    // run.
    if (!windowPlay.screenshot.empty()) {
      std::fprintf(stderr, "play: no window for --screenshot%s%s\n", why.empty() ? "" : ": ",
                   why.c_str());
      return 1;
    }
    // An empty reason means there was no display to try, and the switch to headless is then made
    // without a message.
    if (!why.empty())
      std::fprintf(stderr, "drovane: no window (%s); playing headless\n", why.c_str());
  }
  // Reached without a subcommand, with --headless, or when no window could be opened. The
  // autopilot plays here whether or not --autopilot was given, since that flag concerns the
  // window.
  return Play(data, seed, playRequest);
}
