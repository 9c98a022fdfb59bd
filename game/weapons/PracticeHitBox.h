#pragma once
// A body part of a practice dummy: the player's shot names its attacker here ("SetHitBy"), as
// it does on a soldier's hit box. Damage itself travels up to the dummy.
#include "engine/Engine.h"
#include "game/weapons/PracticeTarget.h"

class PracticeHitBox : public engine::Behaviour {
  ENGINE_COMPONENT(PracticeHitBox, engine::Behaviour)

 public:
  engine::Ref<PracticeTarget> target;

  static void DeclareOperations(engine::OperationBuilder<PracticeHitBox>& ops) {
    ops.Add("SetHitBy", &PracticeHitBox::SetHitBy);
  }

  void SetHitBy(int attacker) {
    if (PracticeTarget* t = target.get()) t->hitBy = attacker;
  }
};
