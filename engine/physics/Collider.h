#pragma once
// Base of every collider: a shape on a game object that queries, triggers and rigid bodies
// see. It joins the physics world when enabled on an active object and leaves when disabled,
// deactivated or destroyed. Shape fields are plain; changes are picked up at the next physics
// step (moves of the Transform at once, by the next query).
//
// Trigger calls (OnTriggerEnter/Stay/Exit on every enabled behaviour of both objects, and of
// the rigid body's object when that is another one) need one of the pair to be a trigger and
// nothing else: a moving body, a character controller, a plain collider moved by its Transform
// and even a static collider under a static volume all count. We keep it that permissive so
// level volumes never miss anything that shows up in them. Enter and exit follow the exact
// overlap of the shapes, not their bounding boxes. A collider that leaves (disabled,
// deactivated, destroyed) ends its pairs at once, and only the one that stays is told.
// Collision calls (OnCollisionEnter) need two solid colliders and at least one dynamic body.
// A trigger never joins a rigid body's compound shape; it follows its Transform.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Behaviour {
  ENGINE_COMPONENT(Collider, Behaviour)

 public:
  Collider();
  ~Collider() override;

  // The enabled rigid body on this object or the nearest ancestor that has one.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the shape, computed from the fields and the transform.
  virtual Bounds bounds() const;
  // The point of the shape's bounds nearest to p.
  Vector3 ClosestPointOnBounds(const Vector3& p) const { return bounds().ClosestPoint(p); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  enum class ShapeKind : std::uint8_t { None, Box, Sphere, Capsule, Mesh, Character };
  virtual ShapeKind shapeKind() const { return ShapeKind::None; }
  // A few numbers that change whenever the shape changes; compared at every sync.
  struct ShapeKey {
    float v[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    std::uint64_t extra = 0;
    bool operator==(const ShapeKey&) const = default;
  };
  virtual ShapeKey shapeKey() const { return {}; }

 protected:
  // Subclasses that refine the hooks call these first.
  void JoinWorld();
  void LeaveWorld();

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  void* entry_ = nullptr;  // the world's record of this collider
  // Every contact call asks for the body: the bodies on this object and its ancestors, each
  // with how many levels up it sits, are kept until GameObject::structureRevision() moves.
  struct BodyAbove {
    Rigidbody* body;
    int level;
  };
  mutable std::vector<BodyAbove> bodiesAbove_;
  mutable std::uint64_t bodiesRevision_ = ~std::uint64_t{0};

 public:
  // Last, next to the shape fields of the subclasses: every physics step reads them together.
  bool isTrigger = false;
};

}  // namespace engine
