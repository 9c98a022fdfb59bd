/*
 * Fires single shots and works the bolt between them, on top of the generic shooter. ShotRoutine
 * spends the round before its first wait, then plays the bolt clip if another round remains.
 * BoltReload refills the magazine in one step, unlike a round-by-round reload, and ends with the
 * same bolt clip when isEjectShell is set.
 */
#include "game/weapons/sniper.h"

#include "engine/anim/Animation.h"
#include "game/player/playercontroller.h"

using namespace engine;

void sniper::fire() {
  if (ShotGate()) {
    SetHeadFiring(true);
    StartCoroutine(ShotRoutine());
  } else {
    SetHeadFiring(false);
  }
  if (currentammo <= 0) reload();
}

Routine sniper::ShotRoutine() {
  if (currentammo <= 0) {
    reload();  // nothing in the magazine to fire
    co_return;
  }
  // Read before the round is spent, so it is true only if at least one round will be left to
  // chamber.
  const bool bolt = currentammo >= 2;
  StartCoroutine(MuzzleRoutine());
  HitScan(muzzle);
  PitchedFireSound(fireAudioSource.get());
  Kick();
  PlayClip(fireAnim);
  currentammo -= 1;
  if (bolt) LowAmmoCheck();
  co_await WaitForSeconds{fireAnim.length};
  if (!bolt || !isEjectShell) co_return;
  PlayClip(ejectshellAnim);
  if (SoundOn()) PlayOnce(myAudioSource.get(), readySound);
  StartCoroutine(ShellRoutine());
  co_await WaitForSeconds{ejectshellAnim.length};
}

void sniper::reload() {
  if (AnimationPlaying() || !canreload || reloadRunning_) return;
  StartCoroutine(BoltReload(reloadAnim.length));
}

Routine sniper::BoltReload(float length) {
  ReloadVoice();
  HoldForReload(true);
  if (SoundOn()) PlayOnce(myAudioSource.get(), reloadSound);
  PlayClip(reloadAnim);
  // Keeps the number of rounds still loaded before Refill runs.
  ammoToReload = currentammo;
  // The refill lands halfway through: a two-second length gives the new rounds after one second.
  co_await WaitForSeconds{length * 0.5f};
  Refill();
  co_await WaitForSeconds{length * 0.5f};
  if (SoundOn()) PlayOnce(myAudioSource.get(), readySound);
  if (isEjectShell) {
    PlayClip(ejectshellAnim);
    co_await WaitForSeconds{ejectshellAnim.length};
  }
  ReleaseAfterReload();
}
