#pragma once
// A six-shot revolver: each shot empties a chamber (its cartridge model goes); the reload
// opens the cylinder, puts the rounds in one chamber at a time (each chamber its own clip)
// and closes it.
#include "game/weapons/genericShooter.h"

class revolver : public genericShooter {
  ENGINE_COMPONENT(revolver, genericShooter)

 public:
  engine::Ref<engine::GameObject> bullet1, bullet2, bullet3, bullet4, bullet5, bullet6;
  engine::Ref<engine::GameObject> bulletactivator;  // the cylinder's cartridges as a whole
  engine::AnimationClip toreloadAnim, reloadonceAnim, reloadlastAnim;
  engine::AudioClipPtr toreloadSound, reloadonceSound, reloadlastSound;
  engine::AnimationClip reloadB1Anim, reloadB2Anim, reloadB3Anim, reloadB4Anim, reloadB5Anim,
      reloadB6Anim;

  void fire() override;
  void reload() override;

 private:
  void ShowChambers();
  engine::Routine ChamberByChamber();
};
