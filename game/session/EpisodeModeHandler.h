#pragma once
// The episode spawner of a gameplay scene: works out how many enemies the mission has and brings
// them in waves at the spawn points found near the player.
#include <vector>

#include "engine/Engine.h"
#include "game/GameConstants.h"

class GameManagerScript;
class GP_UIManagerScript;
class MMDataPersistenceHolderScript;
class EnemySpawningPointDetector;
class SpawnedSquad;

class EpisodeModeHandler : public engine::Behaviour {
  ENGINE_COMPONENT(EpisodeModeHandler, engine::Behaviour)

 public:
  // Its total is worked out when it is enabled, before the session manager is created.
  static constexpr int kExecutionOrder = game::exec_order::kEpisodeModeHandler;
  static inline engine::Ref<EpisodeModeHandler> Instance;

  int selectedLevelCount = 0;
  int enemiesInSelectedLevel = 0;
  engine::Ref<GameManagerScript> GM;
  engine::Ref<MMDataPersistenceHolderScript> msh;
  engine::Ref<GP_UIManagerScript> UIManager;
  engine::Ref<engine::GameObject> PSpawnHolder;
  engine::Ref<engine::GameObject> SSpawnHolder;
  int aliveEnemies = 0;
  int killedEnemies = 0;
  int onHoldEnemies = 0;
  std::vector<engine::Ref<engine::GameObject>> EnemiesSpawnPoints;
  bool allEnemiesSpawned = false;
  engine::Ref<EnemySpawningPointDetector> detector;
  // Waves asked for so far (a count for tests and the transcript).
  int wavesRequested = 0;
  // Scene data: every `bossEveryNthMission`-th mission (by its number, 1-based) closes with
  // `finaleBoss` as its last enemy, brought alone once the others are down and announced by
  // `bossAnnouncement`; 0 brings no boss. The random draws bring the session's soldiers.
  engine::Prefab finaleBoss;
  int bossEveryNthMission = 0;
  engine::Ref<engine::GameObject> bossAnnouncement;
  // This mission ends with the boss (worked out when enabled).
  bool bossMission = false;
  // Scene data: from mission `squadsFromMission` (0-based; -1 never) each wave's soldiers come
  // in squads of up to `squadSize`, which share what they hear and see.
  int squadsFromMission = -1;
  int squadSize = 3;
  // The squads made so far (tests and the transcript read them).
  std::vector<engine::Ref<SpawnedSquad>> squads;

  static void DeclareOperations(engine::OperationBuilder<EpisodeModeHandler>& ops);

  void Awake() override { Instance = this; }
  void OnEnable() override;

  void SpawnEnemy();
  void ShowVictoryTag();
  void ShowMissionCompleteScreen();
  void ShowMissionCompleteWithOutDelay();
  void ResetPlayerPos();

  // The enemy count of mission `index` by the episode rules (random counts, the 19+ cap).
  static int EnemyCountFor(int index, MMDataPersistenceHolderScript* holder);

 private:
  engine::Routine EnemyRoutine(bool boss, engine::Ref<SpawnedSquad> squad);
  bool squadWaves_ = false;
};
