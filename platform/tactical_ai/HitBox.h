#pragma once
// One body part of a soldier: takes the "Damage" message, scales it and hands it to the
// soldier's health.
#include <vector>

#include "engine/Engine.h"
#include "engine/core/ActiveList.h"

namespace tactical_ai {

class Health;

class HitBox : public engine::Behaviour {
  ENGINE_COMPONENT(HitBox, engine::Behaviour)

 public:
  float damageMultiplyer = 1.0f;
  engine::Ref<Health> health;

  static void DeclareOperations(engine::OperationBuilder<HitBox>& ops);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Damage(float damage);

  // Hit boxes on active objects, in the order they were enabled: what a search of the scene for
  // them would find, kept by their lifecycle.
  static const std::vector<HitBox*>& Live() { return live_.items(); }

 private:
  static inline engine::ActiveList<HitBox> live_;
};

}  // namespace tactical_ai
