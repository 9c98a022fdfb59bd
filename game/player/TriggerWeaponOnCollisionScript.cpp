/*
 * The first collider tagged Player to enter equips the remote detonator and switches the linked
 * scene objects; isOnce is set before any of it, so later entries do nothing.
 */
#include "game/player/TriggerWeaponOnCollisionScript.h"

#include "engine/physics/Collider.h"

using namespace engine;

void TriggerWeaponOnCollisionScript::OnTriggerEnter(Collider* other) {
  if (isOnce || !other || !other->CompareTag("Player")) return;
  isOnce = true;
  if (CustomPlayerHandlerScipt* pcw = PCW.get())
    pcw->EquipWeapon(CustomPlayerHandlerScipt::kRemoteDetonator);
  if (GameObject* e = effect.get()) e->SetActive(false);
  for (auto& go : objToEnable)
    if (go) go->SetActive(true);
  for (auto& go : objToDisable)
    if (go) go->SetActive(false);
}
