/*
 * Fronts a body that PhysicsWorld simulates: while world_ is set, velocity, force and sleep calls
 * are forwarded to the world, which holds the live state. Enabling adds the body to the current
 * world; disabling, destroying and destruction go through Leave to take it out. Without a world,
 * velocities are kept in local fields and marked dirty, move targets are stored, and forces and
 * sleep calls are dropped. The trailing bool on the velocity and force calls to the world picks
 * angular (true) or linear (false).
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  Leave();
}

void Rigidbody::Leave() {
  if (world_) world_->RemoveBody(this);
}

void Rigidbody::OnEnable() {
  // A body that already has a world is not added a second time.
  if (!world_) PhysicsWorld::Current().AddBody(this);
}
void Rigidbody::OnDisable() {
  Leave();
}
void Rigidbody::OnDestroy() {
  Leave();
}

Vector3 Rigidbody::velocity() const {
  return world_ ? world_->BodyVelocity(this, false) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
  if (world_) {
    world_->SetBodyVelocity(this, v, false);
  } else {
    velocity_ = v;
    velocityDirty_ = true;
  }
}

Vector3 Rigidbody::angularVelocity() const {
  return world_ ? world_->BodyVelocity(this, true) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (world_) {
    world_->SetBodyVelocity(this, w, true);
  } else {
    angularVelocity_ = w;
    velocityDirty_ = true;
  }
}

Vector3 Rigidbody::position() const {
  return transform()->position();
}
Quaternion Rigidbody::rotation() const {
  return transform()->rotation();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  // One NaN or infinite component rejects the whole force before it can reach the simulation.
  if (!std::isfinite(force.x) || !std::isfinite(force.y) || !std::isfinite(force.z)) {
    Log::Warning("Rigidbody::AddForce on '", name(), "' with a force that is not finite");
    return;
  }
  if (world_) {
    world_->AddBodyForce(this, force, mode, false);
    return;
  }
  // Not in a world (inactive): nothing to push.
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  AddForce(transform()->TransformDirection(force), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!std::isfinite(torque.x) || !std::isfinite(torque.y) || !std::isfinite(torque.z)) {
    Log::Warning("Rigidbody::AddTorque on '", name(), "' with a torque that is not finite");
    return;
  }
  if (world_) world_->AddBodyForce(this, torque, mode, true);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
  AddTorque(transform()->TransformDirection(torque), mode);
}

Bounds Rigidbody::bounds() const {
  bool any = false;
  Vector3 lo{0, 0, 0}, hi{0, 0, 0};
  for (Collider* c : GetComponentsInChildren<Collider>()) {
    // Triggers are not solid, and a child collider attached to another body counts toward that
    // body instead.
    if (!c->isActiveAndEnabled() || c->isTrigger || c->attachedRigidbody() != this) continue;
    Bounds b = c->bounds();
    // The first box replaces the zero start values; merging with them would stretch the result to
    // the world origin.
    lo = any ? glm::min(lo, b.min()) : b.min();
    hi = any ? glm::max(hi, b.max()) : b.max();
    any = true;
  }
  if (!any) return Bounds::FromMinMax(position(), position());
  return Bounds::FromMinMax(lo, hi);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
  // Negated so that a NaN radius is refused along with zero and negative ones, which keeps the
  // division below valid.
  if (!(explosionRadius > 0.0f)) {
    Log::Warning("Rigidbody::AddExplosionForce with radius ", explosionRadius, " has no effect");
    return;
  }
  const Bounds b = bounds();
  const float distance = Vec3::Distance(b.ClosestPoint(explosionPosition), explosionPosition);
  if (distance > explosionRadius) return;
  // Distance 4 with radius 10 leaves 0.6 of the force; at exactly the radius nothing is left.
  const float falloff = 1.0f - distance / explosionRadius;
  // The centre is pretended lower, so the push has an upward part that lifts the body.
  const Vector3 from = explosionPosition - Vector3(0, upwardsModifier, 0);
  Vector3 dir = Vec3::Normalize(b.center - from);
  // With the body's centre right on the lowered point there is no direction to push in, so up is
  // used.
  if (dir == Vec3::zero) dir = Vec3::up;
  AddForce(dir * (explosionForce * falloff), mode);
}

void Rigidbody::MovePosition(const Vector3& p) {
  movePosition_ = p;
  hasMove_ = true;
  if (world_) world_->BodyMoveRequested(this);
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  moveRotation_ = glm::normalize(q);
  hasMoveRotation_ = true;
  if (world_) world_->BodyMoveRequested(this);
}

void Rigidbody::Sleep() {
  if (world_) world_->SetBodySleeping(this, true);
}
void Rigidbody::WakeUp() {
  if (world_) world_->SetBodySleeping(this, false);
}
bool Rigidbody::IsSleeping() const {
  return world_ && world_->BodySleeping(this);
}

}  // namespace engine
