/*
 * Forwards static calls to the physics world of the current runtime, which is looked up again on
 * each call through World(). When there is no runtime, World() logs an error and the call falls
 * back to a plain answer: false, an empty list, or no change at all. The work of casting,
 * filtering and pair settings is done in PhysicsWorld; this layer picks the hit pointer, turns
 * start and end points into a ray, and reduces an overlap to yes or no.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Queries outside any runtime (a tool, a stray static) answer "nothing there".
PhysicsWorld* World() {
  Runtime* rt = Runtime::CurrentOrNull();
  if (!rt) {
    Log::Error("physics query with no engine runtime; nothing is hit");
    return nullptr;
  }
  return &rt->Service<PhysicsWorld>();
}
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction q) {
  PhysicsWorld* w = World();
  return w && w->Raycast(origin, direction, &hit, maxDistance, layerMask, q);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
  PhysicsWorld* w = World();
  // A null hit tells the world to skip building the hit record, so the caller pays just for the
  // yes or no.
  return w && w->Raycast(origin, direction, nullptr, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
  PhysicsWorld* w = World();
  return w ? w->RaycastAll(origin, direction, maxDistance, layerMask, q)
           : std::vector<RaycastHit>{};
}

bool Physics::RaycastIgnoring(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, const Transform* ignore, int layerMask,
                              QueryTriggerInteraction q) {
  PhysicsWorld* w = World();
  return w && w->RaycastIgnoring(origin, direction, &hit, maxDistance, ignore, layerMask, q);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction q) {
  // The direction goes in unnormalised and the length separately: from (0,0,0) to (0,0,4) casts
  // along (0,0,4) for 4 units. Equal points give length 0, which the world's Raycast turns down as
  // no hit.
  return Raycast(start, end - start, hit, Vec3::Distance(start, end), layerMask, q);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                         RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction q) {
  PhysicsWorld* w = World();
  return w && w->SphereCast(origin, radius, direction, &hit, maxDistance, layerMask, q);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
  PhysicsWorld* w = World();
  return w ? w->OverlapSphere(center, radius, layerMask, q, false) : std::vector<Collider*>{};
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask,
                          QueryTriggerInteraction q) {
  PhysicsWorld* w = World();
  // The last argument asks for the first collider alone, enough to tell whether the list is empty.
  return w && !w->OverlapSphere(center, radius, layerMask, q, true).empty();
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (PhysicsWorld* w = World()) w->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  PhysicsWorld* w = World();
  // Without a runtime this reads as not ignored, the same as a fresh matrix.
  return w && w->GetIgnoreLayerCollision(layer1, layer2);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  if (PhysicsWorld* w = World()) w->IgnoreCollision(a, b, ignore);
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* w = World()) w->Sync();
}

void Physics::CollectStaticTriangles(std::vector<Vector3>& vertices, std::vector<int>& triangles,
                                     int layerMask) {
  if (PhysicsWorld* w = World()) w->CollectStaticTriangles(vertices, triangles, layerMask);
}

}  // namespace engine
