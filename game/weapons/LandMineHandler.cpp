#include "game/weapons/LandMineHandler.h"

#include "engine/physics/Collider.h"
#include "game/player/playercontroller.h"
#include "game/session/GameManagerScript.h"

using namespace engine;

void LandMineHandler::DeclareOperations(OperationBuilder<LandMineHandler>& ops) {
  ops.Add("DoDamage", &LandMineHandler::DoDamage);
}

void LandMineHandler::Blow(const Prefab& effect) {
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
  if (damage <= 0.0f) Blow(landMineDestroyedExplosion);
}

void TimerBombInstantiatorScript::DeclareOperations(
    OperationBuilder<TimerBombInstantiatorScript>& ops) {
  ops.Add("DoExplosion", &TimerBombInstantiatorScript::DoExplosion);
}

void TimerBombInstantiatorScript::Start() {
  ScheduleNext();
}

void TimerBombInstantiatorScript::ScheduleNext() {
  // Uniform in [5, 10): the float draw includes its top, so stop just short of it.
  Invoke("DoExplosion", Random::Range(kMinDelay, kMaxDelay - 0.001f));
}

void TimerBombInstantiatorScript::DoExplosion() {
  if (explosionPrefab && !explosionPoints.empty()) {
    const auto& point = explosionPoints[static_cast<std::size_t>(
        Random::Range(0, static_cast<int>(explosionPoints.size())))];
    if (Transform* p = point.get()) Instantiate(explosionPrefab, p->position(), p->rotation());
  }
  ScheduleNext();
}
