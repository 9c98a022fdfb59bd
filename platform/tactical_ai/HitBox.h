#pragma once
// One body part of a soldier: takes the "Damage" message, scales it and hands it to the
// soldier's health.
#include "engine/Engine.h"

namespace tactical_ai {

class Health;

class HitBox : public engine::Behaviour {
  ENGINE_COMPONENT(HitBox, engine::Behaviour)

 public:
  float damageMultiplyer = 1.0f;
  engine::Ref<Health> health;

  static void DeclareOperations(engine::OperationBuilder<HitBox>& ops);

  void Awake() override;
  void Damage(float damage);
};

}  // namespace tactical_ai
