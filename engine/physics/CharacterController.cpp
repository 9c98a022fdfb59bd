/*
 * Keeps the character's own position and passes its motion to PhysicsWorld::MoveCharacter, which
 * sweeps the capsule and writes back the position, stamp, flags and isGrounded. Enabling records
 * the position that RefuseTeleport later restores. SimpleMove adds gravity and goes through Move,
 * reading isGrounded both before and after it.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

float CharacterController::worldRadius() const {
  return std::max(std::abs(radius), 0.001f);
}

float CharacterController::worldHeight() const {
  return std::max(std::abs(height), 2.0f * worldRadius());
}

Vector3 CharacterController::worldCenter() const {
  return transform()->position() + center;
}

Bounds CharacterController::bounds() const {
  Bounds b;
  b.center = worldCenter();
  const float r = worldRadius();
  b.size = Vector3(2.0f * r, worldHeight(), 2.0f * r);
  return b;
}

void CharacterController::OnEnable() {
  // The one moment the controller takes its position from the Transform.
  ownPosition_ = transform()->position();
  ownStamp_ = transform()->changeStamp();
  Collider::OnEnable();
}

// An unchanged stamp skips the comparison. Drift under about 1e-5 units is left alone, and the
// stamp is read after SetPosition so the restoring write is not mistaken for an outside one.
void CharacterController::RefuseTeleport() {
  Transform* t = transform();
  if (t->changeStamp() == ownStamp_) return;
  if (Vec3::SqrMagnitude(t->position() - ownPosition_) > 1e-10f) t->SetPosition(ownPosition_);
  ownStamp_ = t->changeStamp();
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
  if (!isActiveAndEnabled()) {
    Log::Warning("CharacterController::Move on '", name(), "' while it is disabled; ignored");
    return CollisionFlags::None;
  }
  // Rejected before the sweep, so a NaN never reaches the stored position; the previous flags are
  // returned.
  if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
    Log::Warning("CharacterController::Move on '", name(), "' with a motion that is not finite");
    return collisionFlags;
  }
  PhysicsWorld& world = PhysicsWorld::Current();
  JoinWorld();
  return world.MoveCharacter(this, motion);
}

bool CharacterController::SimpleMove(const Vector3& speed) {
  const float dt = Time::deltaTime();
  // Airborne speed builds up per call: with gravity -10 and dt 0.02 it is -0.2, then -0.4. The y
  // of `speed` is ignored.
  fallSpeed_ = isGrounded ? 0.0f : fallSpeed_ + Physics::gravity.y * dt;
  // A little pull down even when grounded keeps the controller on slopes and stairs.
  float fall = isGrounded ? Physics::gravity.y * dt : fallSpeed_;
  Move(Vector3(speed.x, 0, speed.z) * dt + Vector3(0, fall * dt, 0));
  if (isGrounded) fallSpeed_ = 0.0f;
  return isGrounded;
}

}  // namespace engine
