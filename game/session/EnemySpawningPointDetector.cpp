/*
 * Collects nearby spawn points by a physics query on their layer.
 */
#include "game/session/EnemySpawningPointDetector.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

using namespace engine;

// Returns the member list itself, which the next call clears and refills.
const std::vector<Ref<GameObject>>& EnemySpawningPointDetector::GetEnemiesSpawningPoints() {
  surroundingEnemies.clear();
  for (Collider* c : Physics::OverlapSphere(transform()->position(), radius,
                                            game::LayerBit(game::kLayerEnemySpawnPoints)))
    surroundingEnemies.emplace_back(c->gameObject());
  return surroundingEnemies;
}
