/*
 * Adds a visible belt and a choice of two reloads to the base firearm. The belt is redrawn from
 * currentammo, after a call that changed the count and halfway through a reload.
 */
#include "game/weapons/machinegun.h"

#include "engine/anim/Animation.h"

using namespace engine;

void machinegun::ShowBelt() {
  engine::Ref<GameObject>* belt[] = {&bullet1, &bullet2, &bullet3, &bullet4,
                                     &bullet5, &bullet6, &bullet7, &bullet8};
  // Cartridge n of the belt is there while more than n rounds are left.
  for (int n = 0; n < 8; ++n)
    if (GameObject* c = belt[n]->get()) c->SetActive(currentammo > n);
  // Index of the last cartridge shown: 20 rounds give 7, 3 give 2, and an empty belt gives 0.
  nextbullet = std::clamp(currentammo - 1, 0, 7);
}

void machinegun::fire() {
  const int before = currentammo;
  genericShooter::fire();
  if (currentammo != before) ShowBelt();
}

void machinegun::reload() {
  Animation* a = myanimation.get();
  if (!a || a->isPlaying() || !canreload || reloadRunning_) return;
  ReloadVoice();
  const bool keep = currentammo > 0;
  const AnimationClip& clip = keep ? reload2Anim : reloadAnim;
  StartCoroutine(BeltReload(clip.length, keep));
  if (SoundOn()) PlayOnce(myAudioSource.get(), keep ? reload2Sound : reloadSound);
  PlayClip(clip);
}

// A 4 s clip changes the count at 2 s and releases the hold at 4 s.
Routine machinegun::BeltReload(float length, bool keepRounds) {
  HoldForReload(true);
  co_await WaitForSeconds{length * 0.5f};
  if (keepRounds) {
    TopUp();
  } else {
    Refill();
  }
  ShowBelt();
  co_await WaitForSeconds{length * 0.5f};
  ReleaseAfterReload();
}
