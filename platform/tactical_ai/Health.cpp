/*
 * Spends each hit on shields and then health, and turns a death into an animation or ragdoll, a
 * fall and a timed removal. Damage runs ReactToDamage before it tests health, so a killing hit
 * still alerts the soldier first. Die may be called again on a body: it can still switch it to a
 * ragdoll, but the fall and the removal are started once.
 */
#include "platform/tactical_ai/Health.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "platform/tactical_ai/BodyFall.h"
#include "platform/tactical_ai/Soldier.h"

using namespace engine;

namespace tactical_ai {

void Health::Awake() {
  if (!soldier) soldier = GetComponent<Soldier>();
}

void Health::Damage(float amount) {
  ReactToDamage(amount);
  if (health <= 0.0f) Die(false);
}

float Health::damageThisFrame() const {
  // The total carries the frame it belongs to, so a stale one reads as zero with no reset every
  // frame.
  return damageFrame_ == Time::frameCount() ? damageInFrame_ : 0.0f;
}

void Health::ReactToDamage(float amount) {
  if (!std::isfinite(amount) || amount < 0.0f) {
    Log::Warning("tactical_ai: ignoring damage of ", amount, " on ", name());
    return;
  }
  if (damageFrame_ != Time::frameCount()) {
    damageFrame_ = Time::frameCount();
    damageInFrame_ = 0.0f;
  }
  damageInFrame_ += amount;
  // Comes before the shields are spent, so a hit they soak whole, or one of zero, still makes the
  // soldier turn on its enemy.
  if (Soldier* s = soldier.get(); s && !dead_) s->OnHurt();
  // With shields 30 and a hit of 50, 30 is soaked and health loses 20.
  const float soaked = std::fmin(shields, amount);
  shields -= soaked;
  health -= amount - soaked;
}

void Health::Die(bool byAnimation) {
  if (byAnimation) {
    if (Animator* a = animator.get()) {
      a->SetTrigger(std::string("isDie") + (Random::Range(0, 2) == 0 ? "0" : "1"));
    } else {
      Log::Warning("tactical_ai: ", name(), " has no animator to die by; falling as a ragdoll");
      GoRagdoll();
    }
  } else {
    GoRagdoll();
  }
  // Stop leaves the soldier's target in place, and Fall needs it below to choose the direction.
  if (Soldier* s = soldier.get()) s->Stop();
  if (dead_) {
    // A body already turning over that is then thrown: the bones take it from there.
    if (ragdoll_)
      if (auto* fall = GetComponent<BodyFall>()) fall->LeaveToBones();
    return;
  }
  dead_ = true;
  Fall(ragdoll_);
  Object::Destroy(gameObject(), bodyRemoveDelay);
}

void Health::Fall(bool ragdoll) {
  Soldier* s = soldier.get();
  Transform* body = s ? s->body.get() : nullptr;
  if (!body) return;
  // On its back when the one it fought stood in front of it (most often its killer).
  bool backwards = true;
  if (GameObject* enemy = s->target())
    backwards = Vec3::Dot(transform()->forward(),
                          enemy->transform()->position() - transform()->position()) >= 0.0f;
  auto* fall = GetComponent<BodyFall>();
  if (!fall) fall = gameObject()->AddComponent<BodyFall>();
  // An empty list, or one whose bodies are all gone, counts as no bones even for a ragdoll.
  const bool bonesFall =
      ragdoll && std::any_of(rigidbodies.begin(), rigidbodies.end(),
                             [](const Ref<Rigidbody>& rb) { return static_cast<bool>(rb); });
  fall->Begin(body, backwards, !bonesFall, bodyRemoveDelay, &rigidbodies);
}

void Health::GoRagdoll() {
  ragdoll_ = true;
  for (auto& rb : rigidbodies)
    if (Rigidbody* r = rb.get()) {
      r->enabled = true;
      r->isKinematic = false;
    }
  if (Rigidbody* shared = livingBody.get()) shared->enabled = false;
  for (auto& c : colliders)
    if (Collider* col = c.get()) col->enabled = true;
  // A running animator would keep posing the bones against the physics.
  if (Animator* a = animator.get()) a->enabled = false;
}

}  // namespace tactical_ai
