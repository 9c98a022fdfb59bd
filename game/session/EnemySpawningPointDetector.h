#pragma once
// Finds the enemy spawn points (game::kLayerEnemySpawnPoints) within a radius of itself, usually
// the player.
#include <vector>

#include "engine/Engine.h"
#include "game/GameConstants.h"

class EnemySpawningPointDetector : public engine::Behaviour {
  ENGINE_COMPONENT(EnemySpawningPointDetector, engine::Behaviour)

 public:
  float radius = 50.0f;
  std::vector<engine::Ref<engine::GameObject>> surroundingEnemies;

  void OnEnable() override { GetEnemiesSpawningPoints(); }
  const std::vector<engine::Ref<engine::GameObject>>& GetEnemiesSpawningPoints();
};
