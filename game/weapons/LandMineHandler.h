#pragma once
// A land mine: it blows up under the player (80 hit points, unless the player is invincible) and
// can be shot to pieces first.
#include "engine/Engine.h"
#include "game/ai/KillReportPartners.h"

class LandMineHandler : public engine::Behaviour, public LandMinePartner {
  ENGINE_COMPONENT(LandMineHandler, engine::Behaviour)

 public:
  // The mine's own health: two of the player's shots take it.
  float damage = 50.0f;
  engine::Prefab landMineDestroyedExplosion;
  engine::Prefab onCollisionExplosion;
  // A mine that never reacts to the player (the boss drone's).
  bool isDroneFireSFX = false;

  static constexpr float kPlayerDamage = 80.0f;

  static void DeclareOperations(engine::OperationBuilder<LandMineHandler>& ops);

  void OnTriggerEnter(engine::Collider* other) override;
  void DoDamage(float amount) override;

 private:
  void Blow(const engine::Prefab& effect);
  bool gone_ = false;
};
