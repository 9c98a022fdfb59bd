#pragma once
// The game's hit box: the package's body part plus the record of who hit it, which the kill
// report uses to tell the killer and the side.
#include "platform/tactical_ai/HitBox.h"

class SoldierHitBox : public tactical_ai::HitBox {
  ENGINE_COMPONENT(SoldierHitBox, tactical_ai::HitBox)

 public:
  static void DeclareOperations(engine::OperationBuilder<SoldierHitBox>& ops);

  // A bot bullet's record: the attacker and, in team matches, the side and the victim.
  void RecordhitByEnemyID(int id);
  // The player's shot names itself here before its "Damage" arrives.
  void SetHitBy(int id);
};
