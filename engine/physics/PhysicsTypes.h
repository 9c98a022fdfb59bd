#pragma once
// Plain records the physics queries and contact calls hand to game code.
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

// An axis-aligned box in world space.
struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 size{0, 0, 0};
  Vector3 extents() const { return size * 0.5f; }
  Vector3 min() const { return center - extents(); }
  Vector3 max() const { return center + extents(); }
  bool Contains(const Vector3& p) const;
  bool Intersects(const Bounds& other) const;
  // The point of the box nearest to p (p itself when inside).
  Vector3 ClosestPoint(const Vector3& p) const;
  static Bounds FromMinMax(const Vector3& min, const Vector3& max);
};

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// What the last CharacterController::Move touched; a bit set.
enum CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };

// Pointers are valid for the frame the query ran in.
struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0.0f;

  Rigidbody* rigidbody() const;
  // The rigid body's transform when the collider belongs to one, else the collider's.
  Transform* transform() const;
  GameObject* gameObject() const;
};

struct ContactPoint {
  Vector3 point{0, 0, 0};
  // Out of the other collider's surface, towards this one.
  Vector3 normal{0, 0, 0};
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
  float separation = 0.0f;
};

// What OnCollisionEnter receives: the other side of the contact.
struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  GameObject* gameObject = nullptr;
  // The other body's velocity minus this one's, as they met.
  Vector3 relativeVelocity{0, 0, 0};
  std::vector<ContactPoint> contacts;
  Transform* transform() const;
};

}  // namespace engine
