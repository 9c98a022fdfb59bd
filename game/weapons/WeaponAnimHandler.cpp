/*
 * Moves the model to its parking spot on being disabled, if one is set.
 */
#include "game/weapons/WeaponAnimHandler.h"

using namespace engine;

void WeaponAnimHandler::OnDisable() {
  if (Transform* park = DisabledPos.get()) transform()->SetPosition(park->position());
}
