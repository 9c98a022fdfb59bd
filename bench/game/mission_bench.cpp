// The whole game against real time: how many simulated seconds one wall second buys in the
// compound with a crowd of soldiers, and for a mission the autopilot plays from the boot scene.
// Printed as `speed NAME = X sim-s per wall-s` lines; below 1 the game could not keep up with
// real time on this machine.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "apps/autopilot/Autopilot.h"
#include "content/Content.h"
#include "engine/Engine.h"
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

std::filesystem::path FreshFolder(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Sixteen soldiers at once around an invincible player who does not fight back: sight, paths,
// cover, bullets and the presentation data of every one of them, for a minute of game time.
void Crowd() {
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
    std::printf("speed crowd: the mission did not start\n");
    return;
  }
  session->isInvincible = true;
  Transform* points = episode->SSpawnHolder->transform();
  for (int i = 0; i < 16; ++i) {
    Transform* at = points->GetChild(i % points->childCount());
    Instantiate(session->GetEnemyWithID(i % 3), at->position() + Vector3(0.6f * (i / 8), 0, 0),
                at->rotation());
  }
  for (int i = 0; i < 60; ++i)  // settle: spawns, first paths
    rt.Step();
  const double simStart = rt.time().time;
  const auto start = Clock::now();
  while (rt.time().time - simStart < 60.0)
    rt.Step();
  int alive = 0;
  for (auto* s : Object::FindObjectsOfType<tactical_ai::Soldier>())
    alive += s->state() != tactical_ai::SoldierState::Dead ? 1 : 0;
  char detail[64];
  std::snprintf(detail, sizeof detail, "%d soldiers", alive);
  Report("crowd_of_16", rt.time().time - simStart, WallSeconds(start), detail);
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
  const auto start = Clock::now();
  for (int frame = 0; frame < 60 * 60 * 10 && !pilot->missionOver(); ++frame)
    rt.Step();
  Report("first_mission", rt.time().realtimeSinceStartup, WallSeconds(start),
         pilot->missionOver() ? (pilot->missionWon() ? "won" : "lost") : "unfinished");
}

}  // namespace

int main() {
  Log::SetMinimumLevel(LogLevel::Error);
  Crowd();
  FirstMission();
  return 0;
}
