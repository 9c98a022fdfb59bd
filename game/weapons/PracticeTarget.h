#pragma once
// A practice dummy that stands in a level until soldiers arrive: it counts the damage and hits
// it takes (and who hit it last) and never dies, so a mission's kill count is left alone.
#include "engine/Engine.h"

class PracticeTarget : public engine::Behaviour {
  ENGINE_COMPONENT(PracticeTarget, engine::Behaviour)

 public:
  float damageTaken = 0.0f;
  int hits = 0;
  float lastDamage = 0.0f;
  // ID of the last attacker, as a soldier's health keeps it; -1 before any attributed hit.
  int hitBy = -1;

  static void DeclareOperations(engine::OperationBuilder<PracticeTarget>& ops) {
    ops.Add("Damage", &PracticeTarget::Damage);
  }

  void Damage(float amount) {
    damageTaken += amount;
    lastDamage = amount;
    ++hits;
  }
};
