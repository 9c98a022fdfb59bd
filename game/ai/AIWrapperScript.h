#pragma once
// The game's wrapper on every tactical-AI soldier: the floating health bar, health scaled by
// the mission, the gun drop and layer change at death, the last enemy's smoke, the boss's
// drone, the map marker and the coin burst.
#include <vector>

#include "engine/Engine.h"

namespace engine {
class Image;
}
class SoldierHealth;

class AIWrapperScript : public engine::Behaviour {
  ENGINE_COMPONENT(AIWrapperScript, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> HBCanvas;
  engine::Ref<engine::Image> hBar;
  float maxAmount = 100.0f;
  float currentHealth = 100.0f;
  engine::Prefab coinExplosion;
  engine::Ref<engine::Transform> coinSpawnPoint;
  std::vector<engine::Ref<engine::GameObject>> smokeHolder;
  bool isSolo = false;
  bool isFCompanion = false;
  bool isBoss = false;
  engine::Ref<engine::GameObject> bossDrone;
  engine::Ref<engine::GameObject> mapMarker;
  engine::Ref<engine::GameObject> enemyWeapon;
  engine::Ref<engine::GameObject> Enemy;
  // Inert, kept for the templates that set them.
  bool isFemale = false;
  bool onAim = false;

  static void DeclareOperations(engine::OperationBuilder<AIWrapperScript>& ops);

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  void EnablingPlayerHBCanvas();
  void AutoDisableCanvas();
  void SetHealthStatus();
  void CoinExplosionEffect();
  void DropEnemyGun();
  void DestroyEnemyWeapon();
  static void ChangeLayers(engine::GameObject* object, int layer);
  void ChangeEnemyLayer();
  void DestroyBossDrone();
  void EnableSmokeOnLastEnemy();
  void MapMarkerDisabler();

  // A mission enemy's health: 150 + mission × 100 + 0..49, and 500..999 past 1000.
  static float MissionHealth(int mission);

 private:
  engine::Ref<SoldierHealth> health_;
};
