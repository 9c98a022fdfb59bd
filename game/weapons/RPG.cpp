/*
 * Fires a spawned rocket and runs the launcher's reload. A shot passes the gate, hides the rocket
 * on the tube, launches the flying one with the player's ID and spends a round; the reload
 * coroutine later shows the tube's rocket again, fills the magazine and frees the player.
 */
#include "game/weapons/RPG.h"

#include "engine/anim/Animation.h"
#include "game/player/playercontroller.h"
#include "game/weapons/RocketProjectile.h"
#include "game/weapons/raycastfire.h"

using namespace engine;

void RPG::fire() {
  if (!ShotGate()) {
    SetHeadFiring(false);
    return;
  }
  StartCoroutine(MuzzleRoutine());
  Kick();
  if (GameObject* r = rocket.get()) r->SetActive(false);
  if (Transform* from = projectilePos.get(); from && projectile)
    if (GameObject* flying = Instantiate(projectile, from->position(), from->rotation()))
      if (auto* r = flying->GetComponent<RocketProjectile>(); r && weaponfirer)
        r->attackerID = weaponfirer->playerID;  // the rocket's kills are the player's
  SetHeadFiring(true);
  PitchedFireSound(fireAudioSource.get());
  PlayClip(fireAnim, fireAnimSpeed);
  currentammo -= 1;
  LowAmmoCheck();
  // A fire clip still playing makes reload() return; the base Frame() asks again while the
  // magazine is empty and reserve is left.
  if (currentammo <= 0) reload();
}

void RPG::reload() {
  Animation* a = myanimation.get();
  if (!a || a->isPlaying() || !canreload || reloadRunning_) return;
  StartCoroutine(RocketReload(reloadAnim.length));
  if (SoundOn()) PlayOnce(myAudioSource.get(), reloadSound);
  PlayClip(reloadAnim);
}

Routine RPG::RocketReload(float length) {
  ReloadVoice();
  HoldForReload(false);
  if (playercontroller* pc = playercontrol.get()) pc->IsLowAmmo(false);
  // With a 2 s clip the rocket and rounds are back at 0.4 s, and the hold ends at 2 s.
  co_await WaitForSeconds{length * 0.2f};
  if (GameObject* r = rocket.get()) r->SetActive(true);
  Refill();
  co_await WaitForSeconds{length * 0.8f};
  ReleaseAfterReload();
}
