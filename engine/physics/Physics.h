#pragma once
// Queries against the current runtime's physics world, and its settings.
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class Transform;

class Physics {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;

  // Read at every step; shared by every runtime.
  static inline Vector3 gravity{0.0f, -9.81f, 0.0f};
  // Whether rays and sweeps hit triggers when a query says UseGlobal.
  static inline bool queriesHitTriggers = false;

  // The nearest hit along the ray; `direction` need not be normalised.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction,
                      float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // Every collider the ray passes, nearest first.
  static std::vector<RaycastHit> RaycastAll(
      const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
      int layerMask = DefaultRaycastLayers,
      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // The nearest hit that is not on `ignore` or below it (a body's own parts): the first entry
  // of RaycastAll's list a walk past them would stop at, found without listing the rest.
  static bool RaycastIgnoring(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, const Transform* ignore,
                              int layerMask = DefaultRaycastLayers,
                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                       int layerMask = DefaultRaycastLayers,
                       QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // A sphere swept along the ray; the first collider it touches.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance = Mathf::Infinity,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  // Colliders touching or inside the sphere. Unlike rays, overlaps report triggers unless
  // told not to: spawn points and pick-up volumes are found this way.
  static std::vector<Collider*> OverlapSphere(
      const Vector3& center, float radius, int layerMask = AllLayers,
      QueryTriggerInteraction q = QueryTriggerInteraction::Collide);
  static bool CheckSphere(const Vector3& center, float radius, int layerMask = DefaultRaycastLayers,
                          QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  // The layer collision matrix of the current runtime; pairs start out colliding.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  // Colliders of two objects that should not touch each other (both directions).
  static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);

  // Brings the world up to date with every transform and shape now (queries do this
  // themselves when something moved).
  static void SyncTransforms();

  // Appends world-space triangles (three indices each, into `vertices` after what it already
  // holds) of every enabled, solid collider of an active object that does not ride a
  // non-kinematic rigid body: boxes as 12 triangles wound outwards, meshes as given.
  // Spheres, capsules and character controllers are left out.
  static void CollectStaticTriangles(std::vector<Vector3>& vertices, std::vector<int>& triangles,
                                     int layerMask = ~0);
};

}  // namespace engine
