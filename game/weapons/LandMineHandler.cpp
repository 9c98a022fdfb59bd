/*
 * Ends a mine in one of two ways, by the player's touch or by shots that use up its own health;
 * both go through Blow, which spawns the matching effect and destroys the object.
 */
#include "game/weapons/LandMineHandler.h"

#include "engine/physics/Collider.h"
#include "game/player/playercontroller.h"
#include "game/session/GameManagerScript.h"

using namespace engine;

void LandMineHandler::DeclareOperations(OperationBuilder<LandMineHandler>& ops) {
  ops.Add("DoDamage", &LandMineHandler::DoDamage);
}

void LandMineHandler::Blow(const Prefab& effect) {
  // Set first, so a touch or shot that still reaches the mine finds it spent.
  gone_ = true;
  if (effect) Instantiate(effect, transform()->position(), transform()->rotation());
  Object::Destroy(gameObject());
}

void LandMineHandler::OnTriggerEnter(Collider* other) {
  if (gone_ || isDroneFireSFX || !other || !other->CompareTag("Player")) return;
  Blow(onCollisionExplosion);
  if (auto* session = GameManagerScript::Instance.get()) session->DoPlayerExplosionShake();
  if (auto* pc = other->gameObject()->GetComponentInParent<playercontroller>())
    pc->Damage(kPlayerDamage);
}

void LandMineHandler::DoDamage(float amount) {
  // A mine already blown up takes no more shots.
  if (gone_) return;
  damage -= amount;
  // From 50, a hit of 30 leaves 20 and a second brings it to -10, which blows it.
  if (damage <= 0.0f) Blow(landMineDestroyedExplosion);
}
