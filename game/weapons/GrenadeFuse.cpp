/*
 * Burns a thrown grenade's fuse down in a coroutine begun at Start, then leaves the blast where
 * the grenade lies, stamped with the thrower's ID; the grenade goes even when no explosion is set.
 */
#include "game/weapons/GrenadeFuse.h"

#include "game/session/explosionForce.h"

using namespace engine;

void GrenadeFuse::Start() {
  StartCoroutine(Burn());
}

Routine GrenadeFuse::Burn() {
  co_await WaitForSeconds{fuseTime};
  if (explosion) {
    if (GameObject* blast = Instantiate(explosion, transform()->position(), Quat::identity))
      if (auto* e = blast->GetComponent<explosionForce>()) e->attackerID = attackerID;
  } else {
    Log::Warning("grenade '", name(), "' has no explosion to leave behind");
  }
  Object::Destroy(gameObject());
}
