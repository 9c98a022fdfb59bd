// The whole game against real time: how many simulated seconds one wall second buys in the
// compound with crowds of 16 and 64 soldiers (and what each soldier costs at either size), and
// for a mission the autopilot plays from the boot scene; what a bot of the game's own package
// costs a frame in the arena with 4, 16 and 64 of them.
// Printed as `speed NAME = X sim-s per wall-s` lines; below 1 the game could not keep up with
// real time on this machine.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "apps/autopilot/Autopilot.h"
#include "content/Content.h"
#include "engine/Engine.h"
#include "game/ai/drovane/HealthManager.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/session/EpisodeModeHandler.h"
#include "game/session/GameManagerScript.h"
#include "platform/tactical_ai/Soldier.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

double WallSeconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

void Report(const char* name, double simSeconds, double wallSeconds, const char* detail) {
  std::printf("speed %s = %.1f sim-s per wall-s   (%.1f s simulated in %.2f s; %s)\n", name,
              wallSeconds > 0 ? simSeconds / wallSeconds : 0.0, simSeconds, wallSeconds, detail);
  std::fflush(stdout);
}

// Named by the process too: two benchmarks run at once on one machine keep their own stores.
std::filesystem::path Folder(const char* name) {
  return std::filesystem::temp_directory_path() /
         (std::string(name) + "-" + std::to_string(static_cast<long>(getpid())));
}

std::filesystem::path FreshFolder(const char* name) {
  auto dir = Folder(name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Frames each crowd runs after it settled: a fixed count, so a slow-motion ending or a long
// death cannot stretch the run.
constexpr int kCrowdFrames = 1200;

// The timed frames in spans of this many, each span timed on its own.
constexpr int kCrowdSpan = 100;
constexpr int kCrowdSpans = kCrowdFrames / kCrowdSpan;

struct CrowdRun {
  double msPerFrame = 0;
  double simSeconds = 0;
  double wallSeconds = 0;
  int spawned = 0;
  double spanSeconds[kCrowdSpans] = {};
};

// The timed frames, in a function of their own so that a profiler can collect only them
// (valgrind --toggle-collect='*CrowdFrames*'), not the level's load and bake.
[[gnu::noinline]] void CrowdFrames(Runtime& rt, CrowdRun& out) {
  const double simStart = rt.time().time;
  const auto start = Clock::now();
  auto spanStart = start;
  for (int i = 0; i < kCrowdFrames; ++i) {
    rt.Step();
    if ((i + 1) % kCrowdSpan == 0) {
      const auto now = Clock::now();
      out.spanSeconds[i / kCrowdSpan] = std::chrono::duration<double>(now - spanStart).count();
      spanStart = now;
    }
  }
  out.wallSeconds = WallSeconds(start);
  out.simSeconds = rt.time().time - simStart;
  out.msPerFrame = 1000.0 * out.wallSeconds / kCrowdFrames;
}

// `n` soldiers at once around an invincible player who does not fight back, the mission's own
// waves held back: sight, paths, cover, bullets and the presentation data of every one of them.
bool Crowd(int n, CrowdRun& out) {
  RuntimeOptions options;
  options.dataFolder = FreshFolder("drovane-bench-crowd");
  Runtime rt(options);
  content::RegisterContent(rt);
  SceneManager::LoadScene(content::kMainMenuScene);
  rt.Step();
  MMDataPersistenceHolderScript::Instance->selectedMission = 46;
  SceneManager::LoadScene(content::kGameplayScenes[0]);
  rt.Step();
  GameManagerScript* session = GameManagerScript::Instance.get();
  EpisodeModeHandler* episode = EpisodeModeHandler::Instance.get();
  if (!session || !episode || !episode->SSpawnHolder ||
      episode->SSpawnHolder->transform()->childCount() == 0 || session->Enemies.empty()) {
    std::printf("speed soldiers_%d: the mission did not start\n", n);
    return false;
  }
  session->isInvincible = true;
  // No waves: the crowd is exactly the soldiers placed here.
  episode->onHoldEnemies = 0;
  episode->allEnemiesSpawned = true;
  Transform* points = episode->SSpawnHolder->transform();
  const int pointCount = points->childCount();
  for (int i = 0; i < n; ++i) {
    Transform* at = points->GetChild(i % pointCount);
    const int slot = i / pointCount;
    const Vector3 offset(0.8f * static_cast<float>(slot % 4), 0,
                         0.8f * static_cast<float>(slot / 4));
    Instantiate(session->GetEnemyWithID(i % 3), at->position() + offset, at->rotation());
  }
  for (int i = 0; i < 60; ++i)  // settle: spawns, first paths
    rt.Step();
  for (auto* s : Object::FindObjectsOfType<tactical_ai::Soldier>())
    out.spawned += s->state() != tactical_ai::SoldierState::Dead ? 1 : 0;
  CrowdFrames(rt, out);
  if (out.spawned != n) {
    std::printf("speed soldiers_%d: %d soldiers stood after the spawn\n", n, out.spawned);
    return false;
  }
  return true;
}

// Each crowd size runs this many times, the sizes taking turns. A crowd plays the same game
// each time, so its frames can be compared span by span: the quickest of each span counts, and
// a moment the machine was busy (another process on the core) counts only if it hit the same
// span of every run.
constexpr int kCrowdRounds = 3;

CrowdRun Quickest(const std::vector<CrowdRun>& runs) {
  CrowdRun best = runs.front();
  best.wallSeconds = 0;
  for (int k = 0; k < kCrowdSpans; ++k) {
    for (const CrowdRun& run : runs)
      best.spanSeconds[k] = std::min(best.spanSeconds[k], run.spanSeconds[k]);
    best.wallSeconds += best.spanSeconds[k];
  }
  best.msPerFrame = 1000.0 * best.wallSeconds / kCrowdFrames;
  return best;
}

void Crowds() {
  // The first level of the process pays for the allocator's first pages and cold caches: an
  // empty crowd runs once untimed, so the empty level is not measured colder than the crowds.
  CrowdRun warm;
  if (!Crowd(0, warm)) return;
  constexpr int kSizes[] = {0, 16, 64};
  std::vector<CrowdRun> runs[3];
  for (int round = 0; round < kCrowdRounds; ++round)
    for (int s = 0; s < 3; ++s) {
      CrowdRun run;
      if (!Crowd(kSizes[s], run)) return;
      runs[s].push_back(run);
    }
  const CrowdRun empty = Quickest(runs[0]), sixteen = Quickest(runs[1]),
                 sixtyFour = Quickest(runs[2]);
  char detail[96];
  for (auto [name, run] :
       {std::pair{"soldiers_16", &sixteen}, std::pair{"soldiers_64", &sixtyFour}}) {
    std::snprintf(detail, sizeof detail, "%d soldiers, %.3f ms a frame, %.3f empty", run->spawned,
                  run->msPerFrame, empty.msPerFrame);
    Report(name, run->simSeconds, run->wallSeconds, detail);
  }
  // What each soldier adds to a frame, beyond the empty level.
  const double per16 = (sixteen.msPerFrame - empty.msPerFrame) / 16.0;
  const double per64 = (sixtyFour.msPerFrame - empty.msPerFrame) / 64.0;
  std::printf("ratio per_soldier_64_vs_16 = %.2f   (%.1f us a soldier at 64, %.1f at 16)\n",
              per16 > 0 ? per64 / per16 : 0.0, 1000.0 * per64, 1000.0 * per16);
  std::fflush(stdout);
}

// The game's own bots fighting alone in the arena: what a bot costs a frame with 4, 16 and 64 of
// them (the detection sweep, goals, paths, guns and bullets), counted over the bots still
// standing in each frame, so deaths do not flatter the larger battles.
double ArenaMicrosPerBot(int n) {
  RuntimeOptions options;
  options.dataFolder = FreshFolder("drovane-bench-arena");
  Runtime rt(options);
  content::RegisterContent(rt);
  content::arenaOptions.bots = n;
  content::arenaOptions.player = false;
  SceneManager::LoadScene(content::kArenaScene);
  rt.Step();
  std::vector<Ref<DrovaneAI::HealthManager>> bots;
  for (auto* h : Object::FindObjectsOfType<DrovaneAI::HealthManager>())
    bots.emplace_back(h);
  long botFrames = 0;
  double wall = 0;
  for (int frame = 0; frame < kCrowdFrames; ++frame) {
    const auto start = Clock::now();
    rt.Step();
    wall += WallSeconds(start);
    for (const auto& h : bots)
      botFrames += h && !h->dead;
  }
  content::arenaOptions = {};
  return botFrames > 0 ? 1e6 * wall / static_cast<double>(botFrames) : 0.0;
}

void BotArenas() {
  const double four = ArenaMicrosPerBot(4), sixteen = ArenaMicrosPerBot(16),
               sixtyFour = ArenaMicrosPerBot(64);
  std::printf(
      "ratio per_bot_64_vs_4 = %.2f   (%.1f us a bot a frame at 64, %.1f at 16, %.1f at 4)\n",
      four > 0 ? sixtyFour / four : 0.0, sixtyFour, sixteen, four);
  std::fflush(stdout);
}

// The first mission as the player meets it: boot, menus, the fight, the results, the menu.
void FirstMission() {
  RuntimeOptions options;
  options.dataFolder = FreshFolder("drovane-bench-mission");
  Runtime rt(options);
  content::RegisterContent(rt);
  auto pilot = std::make_shared<drovane::Autopilot>();
  rt.input().AddDriver(pilot);
  SceneManager::LoadScene(content::kBootScene);
  // Where the wall time goes: each frame is charged to the scene it ran in, a frame that loaded
  // a scene to the loads, and the level's frames after the victory to the results.
  struct Phase {
    std::string name;
    double wall = 0;
    int frames = 0;
  };
  std::vector<Phase> phases;
  auto charge = [&phases](const std::string& name, double wall) {
    auto it =
        std::find_if(phases.begin(), phases.end(), [&](const Phase& p) { return p.name == name; });
    if (it == phases.end()) it = phases.insert(phases.end(), Phase{name});
    it->wall += wall;
    ++it->frames;
  };
  const auto start = Clock::now();
  for (int frame = 0; frame < 60 * 60 * 10 && !pilot->missionOver(); ++frame) {
    const Scene* before = SceneManager::GetActiveScene();
    const auto frameStart = Clock::now();
    rt.Step();
    const double wall = WallSeconds(frameStart);
    const Scene* after = SceneManager::GetActiveScene();
    const GameManagerScript* session = GameManagerScript::Instance.get();
    if (before != after)
      charge("load " + (after ? after->name : std::string("-")), wall);
    else if (session && session->victoryDeclared)
      charge(after->name + " results", wall);
    else
      charge(after ? after->name : std::string("-"), wall);
  }
  Report("mission_autoplay", rt.time().realtimeSinceStartup, WallSeconds(start),
         pilot->missionOver() ? (pilot->missionWon() ? "won" : "lost") : "unfinished");
  std::printf("  phases:");
  for (const Phase& p : phases)
    std::printf(" %s %.1f ms (%d frames);", p.name.c_str(), 1000.0 * p.wall, p.frames);
  std::printf("\n");
  std::fflush(stdout);
}

}  // namespace

// With a name (crowds, bots, mission, or crowd N for one crowd alone), only that part runs:
// what a profiler needs to see one thing at a time.
int main(int argc, char** argv) {
  Log::SetMinimumLevel(LogLevel::Error);
  const std::string only = argc > 1 ? argv[1] : "";
  if (only == "crowd" && argc > 2) {
    CrowdRun run;
    if (Crowd(std::atoi(argv[2]), run))
      std::printf("crowd %s: %.3f ms a frame\n", argv[2], run.msPerFrame);
  }
  if (only.empty() || only == "crowds") Crowds();
  if (only.empty() || only == "bots") BotArenas();
  if (only.empty() || only == "mission") FirstMission();
  for (const char* name : {"drovane-bench-crowd", "drovane-bench-arena", "drovane-bench-mission"})
    std::filesystem::remove_all(Folder(name));
  return 0;
}
