/*
 * Each showing starts FireLater afresh; it waits in real time, so a stopped game clock does not
 * delay it, and then plays the clip and shows the effect independently.
 */
#include "game/frontend/StoreDoublePistolHandlerScript.h"

#include "engine/anim/Animation.h"

using namespace engine;

void StoreDoublePistolHandlerScript::OnEnable() {
  StartCoroutine(FireLater());
}

void StoreDoublePistolHandlerScript::OnDisable() {
  if (GameObject* vfx = VFXPistol.get()) vfx->SetActive(false);
}

Routine StoreDoublePistolHandlerScript::FireLater() {
  co_await WaitForSecondsRealtime{delay};
  if (auto* animation = GetComponent<Animation>(); animation && secondPistolFire)
    animation->Play(secondPistolFire->name);
  if (GameObject* vfx = VFXPistol.get()) vfx->SetActive(true);
}
