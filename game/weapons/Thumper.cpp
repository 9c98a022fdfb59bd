/*
 * Fires two barrels from one magazine and chooses between two reloads. The rounds left decide
 * both: which barrel a shot uses, and whether a reload tops up or fills an empty gun. Either
 * reload loads half-way through its clip and frees the player at the end.
 */
#include "game/weapons/Thumper.h"

#include "engine/anim/Animation.h"

using namespace engine;

void Thumper::fire() {
  if (!ShotGate()) {
    SetHeadFiring(false);
    return;
  }
  Kick();
  SetHeadFiring(true);
  // Read before the round is spent: with 2 loaded the left barrel fires, with 1 the right.
  const bool right = currentammo == 1;
  StartCoroutine(
      MuzzleRoutine(right ? muzzleRight : muzzleLeft, right ? muzzlesmokeRight : muzzlesmokeLeft));
  HitScan(right ? muzzleRight : muzzleLeft);
  PitchedFireSound(fireAudioSource.get());
  PlayClip(fireAnim, fireAnimSpeed);
  currentammo -= 1;
  LowAmmoCheck();
  if (currentammo <= 0) reload();
}

void Thumper::reload() {
  Animation* a = myanimation.get();
  if (!a || a->isPlaying() || !canreload || reloadRunning_) return;
  ReloadVoice();
  StartCoroutine(ShellRoutine());
  if (currentammo >= 1) {
    StartCoroutine(SecondReload(reload2Anim.length));
    if (SoundOn()) PlayOnce(myAudioSource.get(), reload2Sound);
    PlayClip(reload2Anim);
  } else {
    StartCoroutine(EmptyReload(reloadAnim.length));
    if (SoundOn()) PlayOnce(myAudioSource.get(), reloadSound);
    PlayClip(reloadAnim);
  }
}

Routine Thumper::EmptyReload(float length) {
  HoldForReload(true);
  co_await WaitForSeconds{length * 0.5f};
  Refill();
  co_await WaitForSeconds{length * 0.5f};
  ReleaseAfterReload();
}

Routine Thumper::SecondReload(float length) {
  // No reload notice goes to the player here, unlike the empty reload; climbing and weapon
  // switching are held all the same.
  HoldForReload(false);
  co_await WaitForSeconds{length * 0.5f};
  // The round still in its barrel stays: only the spent ones are replaced.
  TopUp();
  co_await WaitForSeconds{length * 0.5f};
  ReleaseAfterReload();
}
