#pragma once
// A belt-fed machine gun: it fires as the ordinary firearm does, and the last eight rounds
// show on the belt, one cartridge gone with each shot. An empty belt gets the full reload; a
// belt with rounds left gets the quicker second reload, which keeps them.
#include "game/weapons/genericShooter.h"

class machinegun : public genericShooter {
  ENGINE_COMPONENT(machinegun, genericShooter)

 public:
  engine::Ref<engine::GameObject> bullet1, bullet2, bullet3, bullet4, bullet5, bullet6, bullet7,
      bullet8;
  int nextbullet = 0;
  engine::AnimationClip reload2Anim;
  engine::AudioClipPtr reload2Sound;

  void fire() override;
  void reload() override;

 private:
  void ShowBelt();
  engine::Routine BeltReload(float length, bool keepRounds);
};
