#pragma once
// The hub of a bot: finds its parts when it starts and drives them every frame in a fixed
// order (movement, gun, detection; aiming after the frame's animation).
#include "engine/Engine.h"

namespace DrovaneAI {

class GunManager;
class EnemyMovement;
class AIAnimator;
class TargetManager;
class Alert;
class TargetID;
class Inventrory;

class BaseEnemy : public engine::Behaviour {
  ENGINE_COMPONENT(BaseEnemy, engine::Behaviour)

 public:
  // The distance band of engagement: approach beyond max, back off below the middle.
  float minDistance = 0.0f;
  float maxDistance = 0.0f;

  engine::Ref<GunManager> _gunManager;
  engine::Ref<EnemyMovement> _enemyMovement;
  engine::Ref<AIAnimator> _aiAnimator;
  engine::Ref<TargetManager> _targetManager;
  engine::Ref<Alert> _alertManager;
  engine::Ref<TargetID> _targetID;
  engine::Ref<Inventrory> _inventory;
  // Hits this bot's bullets landed, for the arena's tallies.
  int hitsLanded = 0;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void GetTargetToReach();
  void OnEnemyDeath();
};

}  // namespace DrovaneAI
