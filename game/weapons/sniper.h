#pragma once
// A bolt-action rifle: the bolt is worked after every shot but the last and after a reload.
#include "game/weapons/genericShooter.h"

class sniper : public genericShooter {
  ENGINE_COMPONENT(sniper, genericShooter)

 public:
  engine::AnimationClip ejectshellAnim;
  bool isEjectShell = true;
  int ammoToReload = 0;
  float smoothdamping = 2.0f;

  void fire() override;
  void reload() override;

 private:
  engine::Routine ShotRoutine();
  engine::Routine BoltReload(float length);
};
