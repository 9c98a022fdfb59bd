#pragma once
// A rocket launcher: the shot is a rocket that flies and explodes, not a hit-scan ray; the
// rocket on the tube goes with the shot and is back a fifth of the way into the reload.
#include "game/weapons/genericShooter.h"

class RPG : public genericShooter {
  ENGINE_COMPONENT(RPG, genericShooter)

 public:
  engine::Ref<engine::GameObject> rocket;
  engine::Prefab projectile;
  engine::Ref<engine::Transform> projectilePos;

  void fire() override;
  void reload() override;

 private:
  engine::Routine RocketReload(float length);
};
