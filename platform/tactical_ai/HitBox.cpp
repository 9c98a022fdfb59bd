#include "platform/tactical_ai/HitBox.h"

#include <vector>

#include "platform/tactical_ai/Health.h"

using namespace engine;

namespace tactical_ai {
namespace {
std::vector<HitBox*>& LiveList() {
  static std::vector<HitBox*> live;
  return live;
}
}  // namespace

const std::vector<HitBox*>& HitBox::Live() {
  return LiveList();
}

void HitBox::OnEnable() {
  LiveList().push_back(this);
}

void HitBox::OnDisable() {
  std::erase(LiveList(), this);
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
