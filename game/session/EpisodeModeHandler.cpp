/*
 * Decides how many enemies a mission has and releases them in waves. OnEnable fixes the total and
 * the boss and squad rules; each SpawnEnemy call then draws a wave from onHoldEnemies and starts
 * one EnemyRoutine per enemy, which waits, picks a point and creates the copy. OnEnable has to run
 * first, because it fills the reserve that the waves draw on. The other operations pass victory
 * and results requests to the in-game UI or move the player back.
 */
#include "game/session/EpisodeModeHandler.h"

#include <string>

#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/session/EnemySpawningPointDetector.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"
#include "game/session/SpawnedSquad.h"

using namespace engine;

void EpisodeModeHandler::DeclareOperations(OperationBuilder<EpisodeModeHandler>& ops) {
  ops.Add("SpawnEnemy", &EpisodeModeHandler::SpawnEnemy);
  ops.Add("ShowVictoryTag", &EpisodeModeHandler::ShowVictoryTag);
  ops.Add("ShowMissionCompleteScreen", &EpisodeModeHandler::ShowMissionCompleteScreen);
  ops.Add("ShowMissionCompleteWithOutDelay", &EpisodeModeHandler::ShowMissionCompleteWithOutDelay);
  ops.Add("ResetPlayerPos", &EpisodeModeHandler::ResetPlayerPos);
}

// Random::Range leaves out its upper bound for integers, so a random mission gets index / 3 plus 3
// or 4: index 7 gives 5 or 6.
int EpisodeModeHandler::EnemyCountFor(int index, MMDataPersistenceHolderScript* holder) {
  int count = 0;
  if (holder && index >= 0 && index < static_cast<int>(holder->MissionData.size())) {
    LevelStats& stats = holder->MissionData[static_cast<std::size_t>(index)];
    if (stats.isRandonEnemies) {
      count = index / 3 + 3 + Random::Range(0, 2);
      // The draw is written back to the mission list, so this call changes the holder's data.
      stats.enemiesInLevel = count;
    } else {
      count = stats.enemiesInLevel;
    }
  } else {
    // A mission the list does not describe: play it as a random-count mission.
    Log::Warning("episode: no mission data for mission ", index, "; using a random count");
    count = index / 3 + 3 + Random::Range(0, 2);
  }
  // Index 45 draws 18 or 19; 18 stands, while 19 is replaced by a number from 11 to 17.
  if (count >= 19) count = Random::Range(11, 18);
  return count;
}

void EpisodeModeHandler::OnEnable() {
  msh = MMDataPersistenceHolderScript::Instance;
  GM = GameManagerScript::Instance;
  UIManager = GP_UIManagerScript::instance;
  if (!detector) detector = FindObjectOfType<EnemySpawningPointDetector>();
  selectedLevelCount = msh ? msh->selectedMission : 0;
  // From index 46 on, the count is that of a random mission from 20 to 39; msh keeps the real
  // selection.
  if (selectedLevelCount >= 46) selectedLevelCount = Random::Range(20, 40);
  enemiesInSelectedLevel = EnemyCountFor(selectedLevelCount, msh.get());
  onHoldEnemies = enemiesInSelectedLevel;
  const long long number = static_cast<long long>(msh ? msh->selectedMission : 0) + 1;
  // Story levels bring their own boss, where they have one.
  const bool story = msh && msh->isStoryMode;
  // With bossEveryNthMission at 5, selectedMission 4 is number 5 and can have the boss. Testing
  // for above 0 first also keeps the remainder from dividing by zero.
  bossMission = finaleBoss && bossEveryNthMission > 0 && number % bossEveryNthMission == 0 &&
                enemiesInSelectedLevel > 0 && !story;
  squadWaves_ = squadsFromMission >= 0 && squadSize > 1 && !story &&
                (msh ? msh->selectedMission : 0) >= squadsFromMission;
  if (GameObject* holder = PSpawnHolder.get(); holder && holder->transform()->childCount() > 0) {
    Transform* t = holder->transform();
    t->GetChild(Random::Range(0, t->childCount()))->gameObject()->name = "Spawned POINT";
    Log::Info("episode: Player Spawn");
  }
}

void EpisodeModeHandler::SpawnEnemy() {
  ++wavesRequested;
  // The session manager is created after us: take it now if we could not when enabled.
  if (!GM) GM = GameManagerScript::Instance;
  if (allEnemiesSpawned) return;
  if (EnemySpawningPointDetector* d = detector.get())
    EnemiesSpawnPoints = d->GetEnemiesSpawningPoints();
  Ref<SpawnedSquad> squad;
  int inSquad = 0;
  // Three enemies at least, then each further one with a falling chance.
  for (int i = 0;; ++i) {
    // The bound is drawn afresh on each pass, from 3 to 7. Once the third enemy is out, a fourth
    // follows with a chance of 4 in 5, then a fifth with 3 in 5, down to 1 in 5 for the seventh;
    // an eighth is impossible.
    const int bound = Random::Range(3, 8);
    if (i >= bound || allEnemiesSpawned) break;
    if (onHoldEnemies == 0) {
      // Set when a pass finds the reserve empty, so a wave that stops right after the last enemy
      // leaves this to the next call.
      allEnemiesSpawned = true;
      break;
    }
    const bool boss = bossMission && onHoldEnemies == 1;
    --onHoldEnemies;
    // The boss comes alone; the others of the wave fall in by squads.
    if (squadWaves_ && !boss && (!squad || inSquad >= squadSize)) {
      // With squadSize 3, a wave of 7 makes squads of 3, 3 and 1.
      squad = GameObject::Create("WaveSquad" + std::to_string(squads.size() + 1))
                  ->AddComponent<SpawnedSquad>();
      squads.push_back(squad);
      inSquad = 0;
    }
    if (!boss) ++inSquad;
    StartCoroutine(EnemyRoutine(boss, boss ? Ref<SpawnedSquad>() : squad));
  }
}

Routine EpisodeModeHandler::EnemyRoutine(bool boss, Ref<SpawnedSquad> squad) {
  // The boss is the finale: it comes once every other enemy of the mission is down, so its
  // death and the last count fall together.
  if (boss)
    co_await WaitUntil{
        // With 6 enemies in the mission, the boss waits for 5 kills.
        [this] { return GM && GM->totalKilledEnemies >= enemiesInSelectedLevel - 1; }};
  co_await WaitForSecondsRealtime{1.0f};
  Transform* point = nullptr;
  // Read after the waits, so the routine uses the newest point list, which a later wave may have
  // replaced.
  if (!EnemiesSpawnPoints.empty()) {
    auto& pick = EnemiesSpawnPoints[static_cast<std::size_t>(
        Random::Range(0, static_cast<int>(EnemiesSpawnPoints.size())))];
    if (pick) point = pick->transform();
  }
  // The fallback holder serves when no point was found or the chosen one no longer exists.
  if (!point)
    if (GameObject* fallback = SSpawnHolder.get();
        fallback && fallback->transform()->childCount() > 0)
      point =
          fallback->transform()->GetChild(Random::Range(0, fallback->transform()->childCount()));
  GameManagerScript* gm = GM.get();
  if (!point || !gm) {
    Log::Error("episode: nowhere to spawn an enemy (no spawn points or no session)");
    co_return;
  }
  Prefab enemy = boss ? finaleBoss : gm->GetRandomEnemy();
  if (!enemy) co_return;
  GameObject* copy = Instantiate(enemy, point->position(), point->rotation());
  if (!copy) co_return;
  if (SpawnedSquad* s = squad.get()) s->Join(copy);
  if (boss)
    if (GameObject* banner = bossAnnouncement.get()) banner->SetActive(true);
  // Both numbers count from 0, so the rule below starts with the ninth mission, or with the third
  // in an episode other than 0.
  const int mission = msh ? msh->selectedMission : 0;
  const int episode = msh ? msh->selectedEpisode : 0;
  // Later missions send soldiers that fight from cover, two times in three.
  if ((mission > 7 || (episode != 0 && mission > 1)) && Random::Range(0, 3) != 0)
    copy->SendMessage("SetTacticalBehaviour");
  ++aliveEnemies;
}

void EpisodeModeHandler::ShowVictoryTag() {
  Log::Info("episode: Level Complete");
  if (auto* ui = GP_UIManagerScript::instance.get()) ui->EnableSoloTagWithDelay();
}

void EpisodeModeHandler::ShowMissionCompleteScreen() {
  Log::Info("episode: Level Complete");
  if (auto* ui = GP_UIManagerScript::instance.get())
    ui->TriggerScreen(GP_UIManagerScript::kCompleteScreen, 4.0f);
}

void EpisodeModeHandler::ShowMissionCompleteWithOutDelay() {
  Log::Info("episode: Level Complete");
  if (auto* ui = GP_UIManagerScript::instance.get())
    ui->TriggerScreenWithoutDelay(GP_UIManagerScript::kCompleteScreen);
}

void EpisodeModeHandler::ResetPlayerPos() {
  GameObject* holder = PSpawnHolder.get();
  GameManagerScript* gm = GM.get();
  if (!holder || !gm || holder->transform()->childCount() == 0) return;
  gm->ResetPlayerFPSPosition(holder->transform()->GetChild(0));
}
