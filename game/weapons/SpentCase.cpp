/*
 * Adds up the time both speeds stay under the limit, starting again at any faster frame, then
 * fixes the body and switches its own Update off; a missing or already kinematic body ends it at
 * once.
 */
#include "game/weapons/SpentCase.h"

#include "engine/physics/Rigidbody.h"

using namespace engine;

void SpentCase::Awake() {
  body_ = GetComponent<Rigidbody>();
}

void SpentCase::Update() {
  if (!body_ || body_->isKinematic) {
    enabled = false;
    return;
  }
  const float limit = restSpeed * restSpeed;
  const bool still = Vec3::SqrMagnitude(body_->velocity()) < limit &&
                     Vec3::SqrMagnitude(body_->angularVelocity()) < limit;
  still_ = still ? still_ + Time::deltaTime() : 0.0f;
  if (still_ < restSeconds) return;
  body_->isKinematic = true;
  enabled = false;
}
