/*
 * Fires, pumps and loads shell by shell on top of the generic shooter. A shot that passes ShotGate
 * runs ShotRoutine, which spends the shell before its first wait and pumps after the fire clip.
 * Reloading is a separate routine, entered only when no clip plays and no other reload runs.
 */
#include "game/weapons/shotgun.h"

#include "engine/anim/Animation.h"

using namespace engine;

void shotgun::fire() {
  if (!ShotGate()) {
    SetHeadFiring(false);
    return;
  }
  Kick();
  StartCoroutine(ShotRoutine());
  SetHeadFiring(true);
  if (currentammo <= 0) reload();
}

Routine shotgun::ShotRoutine() {
  if (currentammo <= 0) {
    // An empty tube has nothing to fire: the request only starts the reload.
    reload();
    co_return;
  }
  // Taken before the shell is spent: two shells give a pump and leave one, while a single shell
  // gives none.
  const bool pump = currentammo >= 2;
  StartCoroutine(MuzzleRoutine());
  HitScan(muzzle);
  PitchedFireSound(fireAudioSource.get());
  PlayClip(fireAnim);
  currentammo -= 1;
  if (pump) LowAmmoCheck();
  co_await WaitForSeconds{fireAnim.length};
  if (!pump) co_return;
  if (SoundOn()) PlayOnce(myAudioSource.get(), pumpSound);
  PlayClip(pumpAnim);
  StartCoroutine(ShellRoutine());
  co_await WaitForSeconds{pumpAnim.length};
}

void shotgun::reload() {
  if (AnimationPlaying() || !canreload || reloadRunning_) return;
  StartCoroutine(ShellByShell());
}

Routine shotgun::ShellByShell() {
  ReloadVoice();
  HoldForReload(true);
  PlayClip(toreloadAnim);
  co_await WaitForSeconds{toreloadAnim.length};
  while (currentammo < clipSize && ammo > 0) {
    PlayClip(reloadonceAnim);
    if (SoundOn()) PlayOnce(myAudioSource.get(), reloadonceSound);
    if (GameObject* h = handshell.get()) h->SetActive(true);
    // The shell is seen in the hand for the first 40 percent of the clip and then counted; with a
    // one-second clip that is at 0.4 s. The remaining 60 percent plays out before the next shell.
    co_await WaitForSeconds{reloadonceAnim.length * 0.4f};
    LoadOne();
    if (GameObject* h = handshell.get()) h->SetActive(false);
    co_await WaitForSeconds{reloadonceAnim.length * 0.6f};
  }
  if (SoundOn()) PlayOnce(myAudioSource.get(), reloadlastSound);
  PlayClip(reloadlastAnim);
  StartCoroutine(ShellRoutine(shellejectdelay * 1.5f, shellPos));
  co_await WaitForSeconds{reloadlastAnim.length};
  ReleaseAfterReload();
}
