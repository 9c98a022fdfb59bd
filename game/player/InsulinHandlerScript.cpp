/*
 * Plays a random attack clip and sound, then fires the melee ray after firedelay seconds. The
 * playing animation is the gate: melee does nothing until the current clip ends, so one clip
 * starts one ray.
 */
#include "game/player/InsulinHandlerScript.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/weapons/raycastfire.h"

using namespace engine;

void InsulinHandlerScript::DeclareOperations(OperationBuilder<InsulinHandlerScript>& ops) {
  ops.Add("melee", &InsulinHandlerScript::melee);
}

void InsulinHandlerScript::Awake() {
  myanimation = GetComponent<Animation>();
  // When rayfirer is set, its shot component replaces any weaponfirer assigned beforehand.
  if (Transform* r = rayfirer.get()) weaponfirer = r->gameObject()->GetComponent<raycastfire>();
}

void InsulinHandlerScript::melee() {
  Animation* a = myanimation.get();
  if (a && a->isPlaying()) return;
  if (a && !attackAnims.empty()) {
    const auto& clip = attackAnims[static_cast<std::size_t>(
        Random::Range(0, static_cast<int>(attackAnims.size())))];
    a->Play(clip.name);
  }
  auto* sound = SoundManagerScript::Instance.get();
  // With no sound manager, sound counts as on.
  if (AudioSource* s = myAudioSource.get(); s && attackSound && (!sound || sound->isSound)) {
    // Pitch varies between 0.9 and 1.0, so repeated uses don't sound identical.
    s->pitch = 0.9f + Random::value() * 0.1f;
    s->PlayOneShot(attackSound);
  }
  StartCoroutine(FireLater());
}

Routine InsulinHandlerScript::FireLater() {
  co_await WaitForSeconds{firedelay};
  if (raycastfire* f = weaponfirer.get()) f->fireMelee();
}
