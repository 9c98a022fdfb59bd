#pragma once
// A two-barrel launcher: the left barrel first, the right one for the last round; an empty
// gun gets the long reload, a half-empty one the quicker top-up of its second routine.
#include "game/weapons/genericShooter.h"

class Thumper : public genericShooter {
  ENGINE_COMPONENT(Thumper, genericShooter)

 public:
  engine::Ref<engine::Transform> muzzleLeft, muzzleRight, muzzlesmokeLeft, muzzlesmokeRight;
  engine::Ref<engine::Transform> clipShellLeft, clipShellRight;
  engine::AnimationClip reload2Anim;
  engine::AudioClipPtr reload2Sound;

  void fire() override;
  void reload() override;

 private:
  engine::Routine EmptyReload(float length);
  engine::Routine SecondReload(float length);
};
