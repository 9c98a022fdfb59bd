#pragma once
// A rotary gun: holding the trigger spins the barrels up with the servo's whine rising; only
// at full spin does it fire, one round every `shotinterval`; let go, it winds down.
#include "game/weapons/genericShooter.h"

class minigun : public genericShooter {
  ENGINE_COMPONENT(minigun, genericShooter)

 public:
  engine::Ref<engine::Transform> barrels;
  engine::Vector3 barrelrotatedirection{0, 0, 1};
  float barrelsrotatespeed = 0.0f;  // degrees per second now
  float wantedspeed = 1440.0f;      // degrees per second at full spin
  float wantedpitch = 1.5f;
  float pitchspeed = 1.0f;  // pitch change per second
  float spinup = 1800.0f;   // degrees per second per second, up and down
  engine::Ref<engine::AudioSource> servoAudioSource;
  engine::AudioClipPtr servosound;
  float nextshot = 0.0f;
  float shotinterval = 0.05f;
  bool canfire2 = false;  // the barrels are at speed

  void Update() override;
  void fire() override;

 private:
  bool triggered_ = false;  // fire() was asked for this frame
};
