#pragma once
// A soldier's health in the tactical AI: shields soak damage first, then health goes down;
// at death the body plays a death animation or goes ragdoll, falls and lies (BodyFall), the
// soldier's brain stops and the body is removed after a delay.
#include <vector>

#include "engine/Engine.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
}  // namespace engine

namespace tactical_ai {

class Soldier;

class Health : public engine::Behaviour {
  ENGINE_COMPONENT(Health, engine::Behaviour)

 public:
  float health = 100.0f;
  float shields = 0.0f;
  // Seconds a dead body stays before it is removed.
  float bodyRemoveDelay = 12.0f;
  engine::Ref<engine::Animator> animator;
  // The bones of the ragdoll and the colliders that switch on when it falls.
  std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;
  std::vector<engine::Ref<engine::Collider>> colliders;
  // A kinematic body the living soldier's parts share while their own bodies are off; it goes
  // off when they fall, and the parts' own bodies take over.
  engine::Ref<engine::Rigidbody> livingBody;
  engine::Ref<Soldier> soldier;

  void Awake() override;

  // Everything a hit box passes on (already multiplied). The game layer replaces it.
  virtual void Damage(float amount);
  // The package's own reaction to a hit: awareness of the attacker, shields, then health.
  void ReactToDamage(float amount);
  // Dies by an "isDie0"/"isDie1" animation or as a ragdoll; safe to call again.
  void Die(bool byAnimation);

  bool isDead() const { return dead_; }
  // Damage taken during the current frame.
  float damageThisFrame() const;

 private:
  void GoRagdoll();
  void Fall(bool ragdoll);
  bool dead_ = false;
  bool ragdoll_ = false;
  long damageFrame_ = -1;
  float damageInFrame_ = 0.0f;
};

}  // namespace tactical_ai
