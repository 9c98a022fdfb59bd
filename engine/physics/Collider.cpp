/*
 * Answers box tests, finds the body and object behind a hit or collision, and keeps a collider in
 * the physics world while it is enabled. The enable, disable and destroy hooks go through
 * JoinWorld and LeaveWorld, both of which look at world_ first. Hits ask their collider for its
 * body, and attachedRigidbody() answers from a cached list of the bodies above it.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

bool Bounds::Contains(const Vector3& p) const {
  Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  // Touching counts: spans 0..1 and 1..2 on one axis overlap, since 1 <= 1.
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
         a1.z >= b0.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const {
  return glm::clamp(p, min(), max());
}

Bounds Bounds::FromMinMax(const Vector3& lo, const Vector3& hi) {
  Bounds b;
  b.center = (lo + hi) * 0.5f;
  b.size = hi - lo;
  return b;
}

Rigidbody* RaycastHit::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
  // The body's transform wins, so a hit on a child shape gives the body's object here while
  // gameObject() still gives the child.
  if (Rigidbody* rb = rigidbody()) return rb->transform();
  return collider ? collider->transform() : nullptr;
}

GameObject* RaycastHit::gameObject() const {
  return collider ? collider->gameObject() : nullptr;
}

Transform* Collision::transform() const {
  if (rigidbody) return rigidbody->transform();
  return collider ? collider->transform() : nullptr;
}

Collider::Collider() = default;

Collider::~Collider() {
  LeaveWorld();
}

Rigidbody* Collider::attachedRigidbody() const {
  // The list is rebuilt when the structure revision differs; enabled and pending-destroy states
  // are read fresh below, so toggling a body needs no rebuild.
  if (bodiesRevision_ != GameObject::structureRevision()) {
    bodiesRevision_ = GameObject::structureRevision();
    bodiesAbove_.clear();
    int level = 0;
    for (Transform* t = transform(); t; t = t->parent(), ++level)
      for (const auto& c : t->gameObject()->components())
        if (auto* rb = ComponentAs<Rigidbody>(c.get())) bodiesAbove_.push_back({rb, level});
  }
  // Each level counts by its first body still there, and only while that one is enabled.
  int done = -1;
  for (const BodyAbove& b : bodiesAbove_) {
    if (b.level == done || b.body->destroyPending()) continue;
    if (b.body->isActiveAndEnabled()) return b.body;
    done = b.level;
  }
  return nullptr;
}

Bounds Collider::bounds() const {
  Bounds b;
  b.center = transform()->position();
  return b;
}

void Collider::JoinWorld() {
  if (world_) return;
  PhysicsWorld::Current().AddCollider(this);
}

void Collider::LeaveWorld() {
  if (world_) world_->RemoveCollider(this);
}

void Collider::OnEnable() {
  JoinWorld();
}
void Collider::OnDisable() {
  LeaveWorld();
}
void Collider::OnDestroy() {
  LeaveWorld();
}

}  // namespace engine
