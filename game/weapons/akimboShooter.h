#pragma once
// A pair of pistols that fire in turn from one shared magazine, the first one first.
#include "game/weapons/genericShooter.h"

class akimboShooter : public genericShooter {
  ENGINE_COMPONENT(akimboShooter, genericShooter)

 public:
  engine::Ref<engine::Transform> muzzle1, muzzlesmoke1, muzzle2, muzzlesmoke2;
  engine::Ref<engine::Transform> shellPos1, shellPos2;
  engine::AnimationClip fireAnim1, fireAnim2;
  engine::Ref<engine::AudioSource> fireAudioSource1, fireAudioSource2;
  bool fireleft = false;

  void fire() override;
};
