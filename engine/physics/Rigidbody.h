#pragma once
// A simulated body. Its shape is every solid collider on its object and on children that
// have no rigid body of their own. Dynamic bodies write their pose back to the Transform
// each fixed step; kinematic ones follow the Transform. Disabling it (or the object) takes
// the body out of the world; its colliders then act as static ones.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;

// Bits of Rigidbody::constraints.
enum RigidbodyConstraints : int {
  FreezeNone = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

class Rigidbody : public Behaviour {
  ENGINE_COMPONENT(Rigidbody, Behaviour)

 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1.0f;
  bool isKinematic = false;
  bool useGravity = true;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  int constraints = FreezeNone;

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;  // radians per second, world space
  void SetAngularVelocity(const Vector3& w);
  // Centre of the body in world space (the transform's position).
  Vector3 position() const;
  Quaternion rotation() const;

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // Pushes away from `position`, falling off linearly to nothing at `radius` (measured to the
  // nearest point of the body's bounds); the apparent centre sits `upwardsModifier` below the
  // real one so bodies get lifted.
  void AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                         float explosionRadius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);
  // Moves the body to `p` at the next fixed step (the last call before the step wins). A
  // kinematic body moved so gets the velocity of the move and pushes what it meets.
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;
  // World bounds of the body's colliders (its position when it has none).
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  void Leave();
  // What every physics step looks at, beside the public fields.
  bool velocityDirty_ = false;
  bool hasMove_ = false;
  bool hasMoveRotation_ = false;
  int sleepRequest_ = 0;  // 1 sleep, 2 wake
  PhysicsWorld* world_ = nullptr;
  void* entry_ = nullptr;  // the world's record of this body
  // Kept here until the world has a body for it (and read back when it has none).
  Vector3 velocity_{0, 0, 0};
  Vector3 angularVelocity_{0, 0, 0};
  Vector3 pendingForce_{0, 0, 0};   // newtons, applied over the next step
  Vector3 pendingTorque_{0, 0, 0};  // newton metres
  Vector3 movePosition_{0, 0, 0};
  Quaternion moveRotation_{1, 0, 0, 0};
};

}  // namespace engine
