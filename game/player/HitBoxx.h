#pragma once
// A vehicle's hit box: passes the "Damage" it receives, scaled, to the vehicle that owns it.
#include "engine/Engine.h"

class HitBoxx : public engine::Behaviour {
  ENGINE_COMPONENT(HitBoxx, engine::Behaviour)

 public:
  float damageMultiplyer = 1.0f;
  // The vehicle component; it takes the scaled damage through its own "Damage" operation.
  engine::Ref<engine::Component> myScript;

  static void DeclareOperations(engine::OperationBuilder<HitBoxx>& ops) {
    ops.Add("Damage", &HitBoxx::Damage);
  }

  void Damage(float damage);

 private:
  engine::Routine PassOn(float damage);
};
