#pragma once
// The physics world of one runtime: keeps the Bullet world in step with the colliders and
// rigid bodies of the scene, steps it in the fixed step and delivers trigger and collision
// calls. Game code reaches it through Physics and the components; the Bullet side stays in
// the physics files (PhysicsWorldImpl.h and the files it names).
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

class btDynamicsWorld;
class btRigidBody;

namespace engine {

class Collider;
class Transform;
class Rigidbody;
class CharacterController;

class PhysicsWorld : public RuntimeService {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The world of the current runtime (made on first use).
  static PhysicsWorld& Current();

  void FixedStep(float dt) override;
  void AfterUpdate(float dt) override;
  // Before navigation and the rest: they read colliders and bodies after the step.
  int serviceOrder() const override { return -100; }

  // Brings Bullet up to date with what moved since the last sync (a full sync after
  // colliders or bodies came or went); Sync also compares every shape's fields.
  void SyncIfNeeded();
  void Sync();
  long stepCount() const;
  int objectCount() const;  // Bullet collision objects now in the world

  // --- used by the components ---
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);
  void MarkStructureDirty();
  // MovePosition/MoveRotation wait for the next sync; a query's counts.
  void BodyMoveRequested(Rigidbody* rb);

  Vector3 BodyVelocity(const Rigidbody* rb, bool angular) const;
  void SetBodyVelocity(Rigidbody* rb, const Vector3& v, bool angular);
  void AddBodyForce(Rigidbody* rb, const Vector3& v, ForceMode mode, bool torque);
  void SetBodySleeping(Rigidbody* rb, bool sleep);
  bool BodySleeping(const Rigidbody* rb) const;

  CollisionFlags MoveCharacter(CharacterController* cc, const Vector3& motion);
  void PlaceCharacter(CharacterController* cc);

  // --- queries ---
  bool Raycast(const Vector3& origin, const Vector3& dir, RaycastHit* hit, float maxDistance,
               int layerMask, QueryTriggerInteraction q);
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance,
                                     int layerMask, QueryTriggerInteraction q);
  bool RaycastIgnoring(const Vector3& origin, const Vector3& dir, RaycastHit* hit,
                       float maxDistance, const Transform* ignore, int layerMask,
                       QueryTriggerInteraction q);
  bool SphereCast(const Vector3& origin, float radius, const Vector3& dir, RaycastHit* hit,
                  float maxDistance, int layerMask, QueryTriggerInteraction q);
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask,
                                       QueryTriggerInteraction q, bool firstOnly);

  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  void IgnoreCollision(Collider* a, Collider* b, bool ignore);
  void CollectStaticTriangles(std::vector<Vector3>& vertices, std::vector<int>& triangles,
                              int layerMask);

  // Bullet itself, for platform code that adds its own Bullet actions (the raycast vehicle).
  // A body's Bullet object is rebuilt when its shape or kind changes: ask again each step.
  btDynamicsWorld* bulletWorld();
  btRigidBody* bulletBody(const Rigidbody* rb);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
