#pragma once
// The episode spawner of a gameplay scene: works out the mission's enemy total and releases
// enemies in waves. (Waves and spawn points arrive with the spawning work; for now it holds the
// totals the session reads and the hooks the session calls.)
#include "engine/Engine.h"

class EpisodeModeHandler : public engine::Behaviour {
  ENGINE_COMPONENT(EpisodeModeHandler, engine::Behaviour)

 public:
  // Its total is worked out when it is enabled, before the session manager is created.
  static constexpr int kExecutionOrder = -600;

  int enemiesInSelectedLevel = 0;
  int killedEnemies = 0;
  int aliveEnemies = 0;
  int wavesRequested = 0;

  static void DeclareOperations(engine::OperationBuilder<EpisodeModeHandler>& ops) {
    ops.Add("SpawnEnemy", &EpisodeModeHandler::SpawnEnemy);
    ops.Add("ShowVictoryTag", &EpisodeModeHandler::ShowVictoryTag);
  }

  void SpawnEnemy() { ++wavesRequested; }
  void ShowVictoryTag();
};
