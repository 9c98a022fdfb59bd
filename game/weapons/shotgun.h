#pragma once
// A pump-action shotgun: a pump after every shot but the last shell's, and shells loaded one
// at a time (those already in the tube stay there).
#include "game/weapons/genericShooter.h"

class shotgun : public genericShooter {
  ENGINE_COMPONENT(shotgun, genericShooter)

 public:
  engine::AnimationClip pumpAnim, toreloadAnim, reloadonceAnim, reloadlastAnim;
  engine::AudioClipPtr pumpSound, reloadonceSound, reloadlastSound;
  engine::Ref<engine::GameObject> handshell;

  void fire() override;
  void reload() override;

 private:
  engine::Routine ShotRoutine();
  engine::Routine ShellByShell();
};
