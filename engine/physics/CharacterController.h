#pragma once
// A capsule that moves only when told to, sliding along what it meets: walls stop it
// sideways, floors stop it falling, steps up to `stepOffset` are climbed and slopes steeper
// than `slopeLimit` are not. Triggers do not block it but see it come and go.
//
// While enabled it keeps its own position: a write to its Transform's position from outside
// is undone at the next physics sync or Move. To teleport, disable it, set the position and
// enable it again (it adopts the Transform's position when enabled).
// The capsule stays upright; `center` is an offset from the position in world axes and the
// transform's scale is not applied.
#include "engine/physics/Collider.h"

namespace engine {

class CharacterController : public Collider {
  ENGINE_COMPONENT(CharacterController, Collider)

 public:
  float height = 2.0f;
  float radius = 0.5f;
  Vector3 center{0, 0, 0};
  float stepOffset = 0.3f;
  float slopeLimit = 45.0f;  // degrees
  float skinWidth = 0.01f;
  float minMoveDistance = 0.0f;

  CollisionFlags Move(const Vector3& motion);
  // Moves at `speed` (metres per second, horizontal) with gravity; true when grounded.
  bool SimpleMove(const Vector3& speed);

  bool isGrounded = false;
  CollisionFlags collisionFlags = CollisionFlags::None;
  Vector3 velocity() const { return velocity_; }

  Bounds bounds() const override;
  ShapeKind shapeKind() const final { return ShapeKind::Character; }
  ShapeKey shapeKey() const final { return {{radius, height, 0, 0, 0, 0, 0, 0}, 0}; }
  float worldRadius() const;
  float worldHeight() const;
  Vector3 worldCenter() const;

  void OnEnable() override;

 private:
  friend class PhysicsWorld;
  // Puts the Transform back where the controller is, if something else moved it.
  void RefuseTeleport();
  Vector3 velocity_{0, 0, 0};
  Vector3 ownPosition_{0, 0, 0};
  std::uint64_t ownStamp_ = 0;
  float fallSpeed_ = 0.0f;  // SimpleMove's gravity
};

}  // namespace engine
