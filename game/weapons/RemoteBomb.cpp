/*
 * Lets the first detonation start the delay and turns later ones away at once, so one charge
 * leaves one blast, marked with its attacker's ID, and is then destroyed.
 */
#include "game/weapons/RemoteBomb.h"

#include "game/session/explosionForce.h"

using namespace engine;

void RemoteBomb::DeclareOperations(OperationBuilder<RemoteBomb>& ops) {
  ops.Add("explode", &RemoteBomb::explode);
}

Routine RemoteBomb::explode() {
  if (detonating_) co_return;
  detonating_ = true;
  co_await WaitForSeconds{waitdetonate};
  if (explosion)
    if (GameObject* blast = Instantiate(explosion, transform()->position(), Quat::identity))
      if (auto* e = blast->GetComponent<explosionForce>()) e->attackerID = attackerID;
  Object::Destroy(gameObject());
}
