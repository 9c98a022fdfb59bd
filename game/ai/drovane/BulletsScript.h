#pragma once
// A bot's projectile: moved by a ray test each frame, it delivers its damage by a named
// message to what it hits and goes soon after, or after its lifetime.
#include <string>

#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "game/ai/drovane/bulletinfo.h"

namespace DrovaneAI {

class BulletsScript : public engine::Behaviour {
  ENGINE_COMPONENT(BulletsScript, engine::Behaviour)

 public:
  std::string damageMethodName = "Damage";
  float speed = 1000.0f;
  int layerMask = engine::Physics::DefaultRaycastLayers;
  float maxLifeTime = 3.0f;
  bulletinfo data;
  float damage = 16.0f;
  float bulletForce = 100.0f;
  engine::Prefab hitEffect;
  float hitEffectDestroyTime = 1.0f;
  std::string hitEffectTag = "HitBox";
  engine::Prefab missEffect;
  float missEffectDestroyTime = 1.0f;
  float timeToDestroyAfterHitting = 0.5f;
  float homingTrackingSpeed = 3.0f;
  float minDistToDetonate = 0.5f;

  void Awake() override;
  void Update() override { Move(); }

  void Move();
  void SetAsHoming(engine::Transform* target);
  void SetDistToDetonate(float x) { detonateDistSqr_ = x * x; }

 private:
  engine::Routine Impact(engine::RaycastHit hit);
  engine::Routine Lifetime();
  engine::Ref<engine::Transform> self_;
  engine::Ref<engine::Transform> homing_;
  float detonateDistSqr_ = 0.0f;
};

}  // namespace DrovaneAI
