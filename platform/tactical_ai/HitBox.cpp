#include "platform/tactical_ai/HitBox.h"

#include <vector>

#include "platform/tactical_ai/Health.h"

using namespace engine;

namespace tactical_ai {
void HitBox::OnEnable() {
  live_.Add(this);
}

void HitBox::OnDisable() {
  live_.Remove(this);
}

void HitBox::DeclareOperations(OperationBuilder<HitBox>& ops) {
  ops.Add("Damage", &HitBox::Damage);
}

void HitBox::Awake() {
  if (!health) health = GetComponentInParent<Health>();
}

void HitBox::Damage(float damage) {
  // A dead soldier's body parts still pass hits on: the game counts what happens after death.
  Health* h = health.get();
  if (!h) {
    Log::Warning("tactical_ai: hit box ", name(), " has no health to damage");
    return;
  }
  h->Damage(damage * damageMultiplyer);
}

}  // namespace tactical_ai
