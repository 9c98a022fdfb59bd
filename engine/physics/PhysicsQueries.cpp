// The physics world's queries: rays, sphere sweeps and overlaps against what is in the world
// (synced first, only what moved), and the static triangles the navigation bake reads.
#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// The nearest hit whose collider is not below `ignore`: the ray shortens with each hit it keeps
// and passes through what it ignores. It records hits as AllRay does, so the answer is the one
// a walk down RaycastAll's list would stop at.
struct NearestRay : btCollisionWorld::RayResultCallback {
  NearestRay(const PhysicsWorld::Impl& world, const Transform* ignored, int mask, bool triggers)
      : impl(world), ignore(ignored), hitTriggers(triggers) {
    m_collisionFilterGroup = -1;
    m_collisionFilterMask = mask;
  }
  const PhysicsWorld::Impl& impl;
  const Transform* ignore;
  bool hitTriggers;
  const btCollisionObject* skip = nullptr;
  int child = -1;
  btVector3 normal{0, 0, 0};
  ENGINE_PHYSICS_QUERY_FILTER
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Bullet passes the child index of a compound in m_triangleIndex; on a plain mesh the same
    // field is a real triangle number, so -1 is used there instead.
    const int index = r.m_localShapeInfo && r.m_collisionObject->getCollisionShape()->isCompound()
                          ? r.m_localShapeInfo->m_triangleIndex
                          : -1;
    Collider* c = impl.ColliderOf(r.m_collisionObject, index);
    // Returning the unchanged fraction leaves the ray at its current length, so things behind an
    // ignored part are still tested. Objects with no collider are dropped here too, which is why
    // RaycastIgnoring need not check the hit's collider.
    if (!c || (ignore && c->transform()->IsChildOf(ignore))) return m_closestHitFraction;
    m_collisionObject = r.m_collisionObject;
    m_closestHitFraction = r.m_hitFraction;
    child = index;
    // A local normal is rotated into world space by the object's basis; MakeHit brings it to unit
    // length later.
    normal = normalInWorldSpace
                 ? r.m_hitNormalLocal
                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

// The ends of a ray cut to the longest Bullet answers well; false when there is no ray at all.
bool RayEnds(const Vector3& origin, const Vector3& dir, float maxDistance, btVector3& from,
             btVector3& to, float& dist) {
  const float len2 = Vec3::SqrMagnitude(dir);
  // Written as negated comparisons so that NaN fails as well. The first bound refuses directions
  // shorter than about 1e-6, which could not be normalised reliably.
  if (!(len2 > 1e-12f) || !(maxDistance > 0.0f)) return false;
  const Vector3 d = dir / std::sqrt(len2);
  // An infinite maxDistance becomes a finite length here; otherwise the far end could not be
  // computed.
  dist = std::min(maxDistance, kMaxRayLength);
  from = ToBt(origin);
  to = ToBt(origin + d * dist);
  return true;
}

}  // namespace

bool PhysicsWorld::Impl::HitTriggers(QueryTriggerInteraction q) const {
  return q == QueryTriggerInteraction::Collide ||
         (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
}

RaycastHit PhysicsWorld::Impl::MakeHit(const btCollisionObject* o, int child,
                                       const btVector3& point, const btVector3& normal,
                                       float distance) const {
  RaycastHit hit;
  hit.collider = ColliderOf(o, child);
  hit.point = FromBt(point);
  btVector3 n = normal;
  // A zero normal stays zero, as dividing by its length would give NaN.
  if (n.length2() > 0) n.normalize();
  hit.normal = FromBt(n);
  hit.distance = distance;
  return hit;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& dir, RaycastHit* hit,
                           float maxDistance, int layerMask, QueryTriggerInteraction q) {
  const float len2 = dir.x * dir.x + dir.y * dir.y + dir.z * dir.z;
  if (!(len2 > 1e-12f) || !(maxDistance > 0.0f)) return false;
  SyncIfNeeded();
  const Vector3 d = dir / std::sqrt(len2);
  const float dist = std::min(maxDistance, kMaxRayLength);
  const btVector3 from = ToBt(origin), to = ToBt(origin + d * dist);
  ClosestRay cb(from, to, layerMask, impl_->HitTriggers(q));
  impl_->world->rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  // The fraction runs over the clamped, unit-direction ray, so times dist it is a world distance:
  // direction (0,0,5) with maxDistance 10 gives a ray of 10 units, and fraction 0.3 means 3 units.
  if (hit) {
    int child = cb.m_collisionObject->getCollisionShape()->isCompound() ? cb.child : -1;
    *hit = impl_->MakeHit(cb.m_collisionObject, child, cb.m_hitPointWorld, cb.m_hitNormalWorld,
                          cb.m_closestHitFraction * dist);
    if (!hit->collider) return false;
  }
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& dir,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction q) {
  std::vector<RaycastHit> out;
  btVector3 from, to;
  float dist = 0.0f;
  if (!RayEnds(origin, dir, maxDistance, from, to, dist)) return out;
  SyncIfNeeded();
  AllRay cb(layerMask, impl_->HitTriggers(q));
  impl_->world->rayTest(from, to, cb);
  // Bullet does not report hits in order of distance; equal fractions keep the order they were
  // reported in.
  std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const AllRay::Hit& a, const AllRay::Hit& b) {
    return a.fraction < b.fraction;
  });
  for (const auto& h : cb.hits) {
    RaycastHit hit =
        impl_->MakeHit(h.object, h.child, from.lerp(to, h.fraction), h.normal, h.fraction * dist);
    if (hit.collider) out.push_back(hit);
  }
  return out;
}

bool PhysicsWorld::RaycastIgnoring(const Vector3& origin, const Vector3& dir, RaycastHit* hit,
                                   float maxDistance, const Transform* ignore, int layerMask,
                                   QueryTriggerInteraction q) {
  btVector3 from, to;
  float dist = 0.0f;
  if (!RayEnds(origin, dir, maxDistance, from, to, dist)) return false;
  SyncIfNeeded();
  NearestRay cb(*impl_, ignore, layerMask, impl_->HitTriggers(q));
  impl_->world->rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  if (hit)
    *hit = impl_->MakeHit(cb.m_collisionObject, cb.child, from.lerp(to, cb.m_closestHitFraction),
                          cb.normal, cb.m_closestHitFraction * dist);
  return true;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& dir,
                              RaycastHit* hit, float maxDistance, int layerMask,
                              QueryTriggerInteraction q) {
  const float len2 = Vec3::SqrMagnitude(dir);
  if (!(len2 > 1e-12f) || !(maxDistance > 0.0f)) return false;
  // A sphere with no size is a ray. dir is passed on as given because Raycast normalises it
  // itself.
  if (!(radius > 0.0f)) return Raycast(origin, dir, hit, maxDistance, layerMask, q);
  SyncIfNeeded();
  const Vector3 d = dir / std::sqrt(len2);
  const float dist = std::min(maxDistance, kMaxRayLength);
  btSphereShape sphere(radius);
  const btVector3 from = ToBt(origin), to = ToBt(origin + d * dist);
  ClosestSweep cb(from, to, layerMask, impl_->HitTriggers(q));
  // Both poses share one rotation, so the sphere is moved without turning. The fraction measures
  // the travel of its centre, not the way to the touched point: radius 0.5 straight at a wall 10
  // units off gives a distance of about 9.5.
  impl_->world->convexSweepTest(&sphere, Pose(origin, Quat::identity),
                                Pose(origin + d * dist, Quat::identity), cb, 0.0f);
  if (!cb.hasHit()) return false;
  if (hit) {
    *hit = impl_->MakeHit(cb.m_hitCollisionObject, cb.child, cb.m_hitPointWorld,
                          cb.m_hitNormalWorld, cb.m_closestHitFraction * dist);
    if (!hit->collider) return false;
  }
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                                   int layerMask, QueryTriggerInteraction q,
                                                   bool firstOnly) {
  std::vector<Collider*> out;
  // Negative and NaN radii stop here; zero passes and works as a point test with the tiny radius
  // below.
  if (!(radius >= 0.0f)) {
    Log::Warning("Physics::OverlapSphere with radius ", radius, " finds nothing");
    return out;
  }
  SyncIfNeeded();
  btSphereShape sphere(std::max(radius, 1e-4f));
  // The probe is never added to the world; it and its sphere live on the stack for the one
  // contactTest call.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(Pose(center, Quat::identity));
  OverlapCollector cb(&probe, layerMask, impl_->HitTriggers(q));
  impl_->world->contactTest(&probe, cb);
  for (auto& [object, child] : cb.found) {
    Collider* c = impl_->ColliderOf(object, child);
    // Entries of found can resolve to the same collider, so a linear search keeps each one once;
    // entries with no collider are passed over.
    if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    if (firstOnly && !out.empty()) break;
  }
  return out;
}

// Walks the world's collider records but reads flags, layers and transforms from the scene as they
// are now, so no sync is made first. Both lists are appended to, and the caller's earlier entries
// keep their indices.
void PhysicsWorld::CollectStaticTriangles(std::vector<Vector3>& vertices,
                                          std::vector<int>& triangles, int layerMask) {
  for (auto& up : impl_->colliders) {
    Collider* c = up->c;
    if (c->isTrigger || !c->isActiveAndEnabled()) continue;
    if (!(LayerBit(SafeLayer(c->gameObject())) & layerMask)) continue;
    // A collider on a non-kinematic body moves with the simulation, so it is no static ground;
    // kinematic bodies are let through.
    if (Rigidbody* rb = c->attachedRigidbody(); rb && !rb->isKinematic) continue;
    Transform* t = c->transform();
    if (c->shapeKind() == Collider::ShapeKind::Box) {
      Vector3 corners[8];
      static_cast<BoxCollider*>(c)->WorldCorners(corners);
      // Face indices are local to this box, so they are shifted past the vertices already there:
      // with 10 in the list, face {0, 4, 6} becomes 10, 14, 16, or 10, 16, 14 when flipped.
      const int base = static_cast<int>(vertices.size());
      vertices.insert(vertices.end(), corners, corners + 8);
      // Corner index bits: x = 1, y = 2, z = 4. Each face wound so its normal points out.
      static const int faces[12][3] = {{0, 4, 6}, {0, 6, 2},   // -x
                                       {1, 3, 7}, {1, 7, 5},   // +x
                                       {0, 1, 5}, {0, 5, 4},   // -y
                                       {2, 6, 7}, {2, 7, 3},   // +y
                                       {0, 2, 3}, {0, 3, 1},   // -z
                                       {4, 5, 7}, {4, 7, 6}};  // +z
      for (auto& f : faces) {
        Vector3 a = corners[f[0]], b = corners[f[1]], d = corners[f[2]];
        // A mirrored scale turns the winding inside out; put it back.
        Vector3 n = Vec3::Cross(b - a, d - a);
        Vector3 faceCenter = (a + b + d) / 3.0f;
        Vector3 boxCenter = t->TransformPoint(static_cast<BoxCollider*>(c)->center);
        // A negative dot product means the normal points toward the box centre; swapping the last
        // two corners reverses it.
        bool flip = Vec3::Dot(n, faceCenter - boxCenter) < 0;
        triangles.push_back(base + f[0]);
        triangles.push_back(base + (flip ? f[2] : f[1]));
        triangles.push_back(base + (flip ? f[1] : f[2]));
      }
    } else if (c->shapeKind() == Collider::ShapeKind::Mesh) {
      auto* mesh = static_cast<MeshCollider*>(c);
      const int base = static_cast<int>(vertices.size());
      const int nv = static_cast<int>(mesh->vertices.size());
      for (const Vector3& v : mesh->vertices)
        vertices.push_back(t->TransformPoint(v));
      const auto& tri = mesh->triangles;
      // Leftover indices that do not fill a triangle are passed over: 8 indices give two
      // triangles.
      for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
        // Indices are checked against the mesh's own count before base is added, since a bad one
        // could otherwise land on a vertex of another collider.
        if (tri[i] < 0 || tri[i] >= nv || tri[i + 1] < 0 || tri[i + 1] >= nv || tri[i + 2] < 0 ||
            tri[i + 2] >= nv)
          continue;
        triangles.insert(triangles.end(), {base + tri[i], base + tri[i + 1], base + tri[i + 2]});
      }
    }
  }
}

}  // namespace engine

#undef ENGINE_PHYSICS_QUERY_FILTER
