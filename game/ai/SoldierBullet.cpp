/*
 * Turns a bullet's impact into messages to the object it struck, unless that carries the friendly
 * tag: first the shooter's identity, then the damage.
 */
#include "game/ai/SoldierBullet.h"

#include "engine/physics/Collider.h"
#include "game/session/GameManagerScript.h"
#include "platform/tactical_ai/HitDirectionIndicator.h"

using namespace engine;

void SoldierBullet::Impact(const RaycastHit& hit) {
  GameObject* target = hit.collider->gameObject();
  if (target->CompareTag(friendlyTag)) return;
  // The identity must precede the damage message, since a lethal hit reports the death from the
  // recorded `hitBy`. isTDM wins when both flags are set.
  if (isTDM) {
    target->SendMessage(hitDetection, enemyID);
  } else if (isTDM_1) {
    target->SendMessage(hitDetection, enemyID_1);
  }
  GameManagerScript* session = GameManagerScript::Instance.get();
  GameObject* player = session ? session->player.get() : nullptr;
  const bool hitPlayer =
      player ? target->transform()->IsChildOf(player->transform()) : IsPlayer(target);
  if (hitPlayer && !(session && session->isInvincible) && model)
    tactical_ai::HitDirectionIndicator::RegisterShot(target, transform()->position());
  target->SendMessage(damageMethodName, damage);
}
