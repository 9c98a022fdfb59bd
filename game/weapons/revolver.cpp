/*
 * Adds visible cartridges and a round-by-round reload to the generic shooter. The number of
 * rounds, currentammo, decides which cartridge models show, so both firing and loading call
 * ShowChambers after changing it. The reload holds the weapon, opens it, loads until it is full or
 * the reserve is empty, then closes and releases it.
 */
#include "game/weapons/revolver.h"

#include "engine/anim/Animation.h"

using namespace engine;

// Models light up from bullet1 on: with three rounds, bullet1 to bullet3 show and the other three
// are hidden.
void revolver::ShowChambers() {
  engine::Ref<GameObject>* chambers[] = {&bullet1, &bullet2, &bullet3,
                                         &bullet4, &bullet5, &bullet6};
  for (int n = 0; n < 6; ++n)
    if (GameObject* c = chambers[n]->get()) c->SetActive(currentammo > n);
  if (GameObject* all = bulletactivator.get()) all->SetActive(currentammo > 0);
}

void revolver::fire() {
  const int before = currentammo;
  genericShooter::fire();
  // The base class decides whether a round leaves, so the models change only if the count did.
  if (currentammo != before) ShowChambers();
}

void revolver::reload() {
  if (AnimationPlaying() || !canreload || reloadRunning_) return;
  StartCoroutine(ChamberByChamber());
}

Routine revolver::ChamberByChamber() {
  ReloadVoice();
  HoldForReload(true);
  if (SoundOn()) PlayOnce(myAudioSource.get(), toreloadSound);
  PlayClip(toreloadAnim);
  co_await WaitForSeconds{toreloadAnim.length};
  const AnimationClip* perChamber[] = {&reloadB1Anim, &reloadB2Anim, &reloadB3Anim,
                                       &reloadB4Anim, &reloadB5Anim, &reloadB6Anim};
  // The count before loading picks the clip: with two rounds in, index 2 gives reloadB3Anim. The
  // clamp keeps a clipSize above six inside the array.
  while (currentammo < clipSize && ammo > 0) {
    // Each chamber has its clip; without one the generic single-round clip plays.
    const AnimationClip& clip = *perChamber[std::clamp(currentammo, 0, 5)];
    const AnimationClip& played = clip.name.empty() ? reloadonceAnim : clip;
    PlayClip(played);
    if (SoundOn()) PlayOnce(myAudioSource.get(), reloadonceSound);
    // The round counts from the middle of the clip, when its model appears too.
    co_await WaitForSeconds{played.length * 0.5f};
    LoadOne();
    ShowChambers();
    co_await WaitForSeconds{played.length * 0.5f};
  }
  if (SoundOn()) PlayOnce(myAudioSource.get(), reloadlastSound);
  PlayClip(reloadlastAnim);
  co_await WaitForSeconds{reloadlastAnim.length};
  ReleaseAfterReload();
}
