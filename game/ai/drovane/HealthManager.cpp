/*
 * Takes the hits that bullets send by message, subtracts them from Health and runs the death steps
 * at zero or below. Death switches the bot off through its hub, sends the shooter after a new goal
 * and destroys the object shortly after. Objects without a BaseEnemy work too, as the hub is
 * optional.
 */
#include "game/ai/drovane/HealthManager.h"

#include "game/ai/drovane/BaseEnemy.h"
#include "game/ai/drovane/Package.h"
#include "game/ai/drovane/TargetManager.h"

namespace DrovaneAI {

using namespace engine;

void HealthManager::DeclareOperations(OperationBuilder<HealthManager>& ops) {
  // The name must match BulletsScript::damageMethodName, by which the hit is sent.
  ops.Add("Damage", &HealthManager::Damage);
  ops.Add("DestroyAfterDeath", &HealthManager::DestroyAfterDeath);
}

void HealthManager::Start() {
  Health = static_cast<float>(TotalHealth);
  hub_ = GetComponent<BaseEnemy>();
}

void HealthManager::Damage(bulletinfo info) {
  ApplyDamage(info);
  if (ShowLogs) ShowDebug("Damage Taken" + std::to_string(2.0f * info.damage));
}

void HealthManager::ApplyDamage(bulletinfo info) {
  if (firstHitTime < 0.0f) firstHitTime = Time::time();
  ++hitsTaken;
  if (BaseEnemy* shooter = info.attacker.get()) ++shooter->hitsLanded;
  // A bullet of 16 takes 32, so 200 points last six hits (8 left) and the seventh kills.
  Health -= 2.0f * info.damage;
  if (Health <= 0.0f) OnDeath(info);
}

void HealthManager::OnDeath(bulletinfo info) {
  SetLayerRecursively(gameObject(), 0);
  // More hits can land before the object is destroyed and run this again; the first killer is
  // kept.
  if (!dead) killedBy = info.attacker;
  dead = true;
  if (BaseEnemy* hub = hub_.get()) hub->OnEnemyDeath();
  if (GameObject* fx = EffectOnZeroHealth.get()) fx->SetActive(true);
  if (BaseEnemy* killer = info.attacker.get()) {
    if (TargetManager* aim = killer->_targetManager.get()) aim->targetTransform = nullptr;
    killer->GetTargetToReach();
  }
  Invoke("DestroyAfterDeath", 0.1f);
}

void HealthManager::DestroyAfterDeath() {
  Object::Destroy(gameObject());
}

void HealthManager::SetLayerRecursively(GameObject* object, int layer) {
  if (!object) return;
  object->layer = layer;
  Transform* t = object->transform();
  for (int i = 0; i < t->childCount(); ++i)
    SetLayerRecursively(t->GetChild(i)->gameObject(), layer);
}

void HealthManager::ShowDebug(const std::string& text) const {
  ShowDebugIf(ShowLogs, "HealthManager", text);
}

}  // namespace DrovaneAI
