#pragma once
// The game's bot bullet: before the damage it records the shooter's identity on what it hit
// (team matches) and registers hits on the player with the hit-direction indicator.
#include "platform/tactical_ai/Bullet.h"

class SoldierBullet : public tactical_ai::Bullet {
  ENGINE_COMPONENT(SoldierBullet, tactical_ai::Bullet)

 public:
  bool isTDM = false;
  int enemyID = 0;
  bool isTDM_1 = false;
  int enemyID_1 = 0;

 protected:
  void Impact(const engine::RaycastHit& hit) override;
};
