/*
 * Separates asking for a shot from firing one. Each frame Update() clears triggered_, lets the
 * base call fire(), then turns the barrels towards full speed or rest by what fire() noted. The
 * speed reached decides whether fire() may shoot on the next frame.
 */
#include "game/weapons/minigun.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "game/player/camerarotate.h"

using namespace engine;

void minigun::Update() {
  triggered_ = false;
  genericShooter::Update();  // fire() comes from here while the trigger is held
  const float dt = Time::deltaTime();
  const float goal = triggered_ ? wantedspeed : 0.0f;
  barrelsrotatespeed = Mathf::MoveTowards(barrelsrotatespeed, goal, spinup * dt);
  // With the default values this is 1368 of 1440 degrees per second, reached from rest in 0.76 s.
  canfire2 = barrelsrotatespeed >= wantedspeed * 0.95f;
  if (Transform* b = barrels.get())
    b->Rotate(barrelrotatedirection, barrelsrotatespeed * dt, Transform::Space::Self);
  if (AudioSource* servo = servoAudioSource.get()) {
    // Half speed with a wantedpitch of 1.5 gives 1.0. wantedspeed must not be zero.
    const float pitch = 0.5f + (wantedpitch - 0.5f) * (barrelsrotatespeed / wantedspeed);
    servo->pitch = Mathf::MoveTowards(servo->pitch, pitch, pitchspeed * dt * 4.0f);
    if (barrelsrotatespeed > 0.0f && !servo->isPlaying() && SoundOn() && servosound) {
      servo->clip = servosound;
      servo->loop = true;
      servo->Play();
    } else if (barrelsrotatespeed <= 0.0f && servo->isPlaying()) {
      servo->Stop();
    }
  }
}

void minigun::fire() {
  // No clip per shot: the cadence is the gun's own, and only a reload stops it.
  triggered_ = true;
  // triggered_ is already set, so a refused shot still keeps the barrels spinning, even during a
  // reload.
  if (AnimationPlaying() || !canfire2 || Time::time() < nextshot) return;
  nextshot = Time::time() + shotinterval;
  StartCoroutine(MuzzleRoutine());
  HitScan(muzzle);
  if (SoundOn())
    if (AudioSource* src = fireAudioSource.get(); src && fireSound) src->PlayOneShot(fireSound);
  if (camerarotate* cam = cameracontroller.get()) cam->dorecoil(recoil * 0.3f);
  SetHeadFiring(true);
  currentammo -= 1;
  LowAmmoCheck();
  StartCoroutine(ShellRoutine());
  if (currentammo <= 0) reload();
}
