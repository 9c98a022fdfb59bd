#pragma once
// Finds the enemy spawn points (layer 26) within a radius of itself, usually the player.
#include <vector>

#include "engine/Engine.h"

class EnemySpawningPointDetector : public engine::Behaviour {
  ENGINE_COMPONENT(EnemySpawningPointDetector, engine::Behaviour)

 public:
  static constexpr int kSpawnPointLayer = 26;
  float radius = 50.0f;
  std::vector<engine::Ref<engine::GameObject>> surroundingEnemies;

  void OnEnable() override { GetEnemiesSpawningPoints(); }
  const std::vector<engine::Ref<engine::GameObject>>& GetEnemiesSpawningPoints();
};
