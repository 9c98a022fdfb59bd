#pragma once
// The physics world's own side of Bullet, shared by its files: the entries that mirror colliders
// and bodies, the world's state (PhysicsWorld::Impl) and the query callbacks. Only the physics
// files include this.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace physics_detail {

inline btVector3 ToBt(const Vector3& v) {
  return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBt(const btQuaternion& q) {
  return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform Pose(const Vector3& p, const Quaternion& q) {
  return btTransform(ToBt(glm::normalize(q)), ToBt(p));
}

inline int LayerBit(int layer) {
  return static_cast<int>(1u << static_cast<unsigned>(layer & 31));
}

inline int SafeLayer(const GameObject* go) {
  return go->layer >= 0 && go->layer < 32 ? go->layer : 0;
}

// Said once per rebuild of the object, which a bad layer does not repeat.
inline void CheckLayer(const GameObject* go) {
  if (go->layer < 0 || go->layer > 31)
    Log::Warning("physics: layer ", go->layer, " of '", go->name,
                 "' is outside 0..31; layer 0 is used");
}

// Rays longer than this are cut: Bullet works in floats, and a ray's hit fraction loses
// centimetres beyond a few kilometres.
inline constexpr float kMaxRayLength = 5000.0f;
// Manifold points closer than this count as touching for collision calls; triggers need a
// real overlap.
inline constexpr float kContactSlop = 0.02f;
inline constexpr float kTriggerSlop = 1e-4f;

enum class Kind : std::uint8_t { Static, Kinematic, Dynamic, Character };

struct ColliderEntry;
struct BodyEntry;

// The world's watch on one transform that carries colliders or a body: a change queues it once
// on the world's moved list, and a query syncs only what is on that list. Each sync takes the
// list whole and starts a new pass: a watch is on the list being taken when it was queued in
// the pass before, and on the fresh one when queued in this pass.
struct WatchNode final : TransformWatch {
  Transform* t = nullptr;
  std::vector<ColliderEntry*> colliders;
  BodyEntry* body = nullptr;
  long queuedIn = -2;  // the pass it was last queued in
  const long* pass = nullptr;
  std::vector<WatchNode*>* moved = nullptr;
  void TransformChanged() override {
    if (queuedIn == *pass) return;
    queuedIn = *pass;
    moved->push_back(this);
  }
  // Queued in the pass before (on the list being synced) or since.
  bool Queued() const { return queuedIn + 1 >= *pass; }
};

// What a Bullet object's user pointer leads to.
struct WorldObject {
  Kind kind = Kind::Static;
  bool trigger = false;
  int layer = 0;
  GameObject* root = nullptr;  // pairs within one object (or one body) never touch
  ColliderEntry* asCollider = nullptr;
  BodyEntry* asBody = nullptr;
};

// In the order the step's sync reads them, a cache line at a time: the poll of a collider
// that did not move reads the first two, the check of a part riding its body the third too.
struct alignas(64) ColliderEntry : WorldObject {
  Collider* c = nullptr;
  GameObject* go = nullptr;  // c's, kept here for its layer
  Transform* t = nullptr;    // c's
  int layerSeen = -1;
  Collider::ShapeKind shapeKind = Collider::ShapeKind::None;  // fixed by c's class
  bool triggerSeen = false;
  bool needsRebuild = true;
  Collider::ShapeKey key;
  std::uint64_t stamp = 0;
  BodyEntry* body = nullptr;  // when part of a rigid body's compound
  WatchNode* node = nullptr;
  Transform* parent = nullptr;
  // ChainStamp when localInBody was last taken: while it holds, the part only rode along.
  std::uint64_t chainStamp = 0;
  Vector3 scale{1, 1, 1};
  btTransform localInBody = btTransform::getIdentity();
  std::unique_ptr<btCollisionShape> shape;
  std::vector<float> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::unique_ptr<btCollisionObject> object;  // when standalone
};

// As a collider's entry, in the order the syncs read it.
struct alignas(64) BodyEntry : WorldObject {
  Rigidbody* rb = nullptr;
  GameObject* go = nullptr;  // rb's
  Transform* t = nullptr;    // rb's
  WatchNode* node = nullptr;
  std::uint64_t writtenStamp = 0;
  bool needsRebuild = true;
  bool kinematicSeen = false;
  int layerSeen = -1;
  // The scale stamps of this body's transform and its ancestors, summed once a sync: every
  // part of its compound adds the same sum to its chain stamp.
  std::uint64_t upperChain = 0;
  long upperChainPass = -1;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  float massSeen = -1.0f;
  std::vector<ColliderEntry*> children;  // in compound order once built
  Vector3 preStepVelocity{0, 0, 0};
  // Counts the moves of parts inside the compound, which leave the body's own revision as it
  // was: a pair's memo holds it beside the objects' revisions.
  int partsRevision = 0;
};

struct PairState {
  Ref<Collider> a, b;
  bool trigger = false;
  long lastSeen = 0;
};

enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, Collision };

struct PendingEvent {
  EventKind kind;
  std::pair<std::int64_t, std::int64_t> key;
  Ref<Collider> a, b;
  Collision toA, toB;
};

// The step's narrow phase, which leaves alone the pairs that cannot have changed: two plain
// collision objects (statics, triggers, character capsules; no rigid body) move only when the
// scene sets their pose, which Bullet counts in each object's update revision. While neither
// revision moved, the manifold of their last pass still holds.
struct StepDispatcher : btCollisionDispatcher {
  explicit StepDispatcher(btCollisionConfiguration* config);
  // Once per step, before the narrow phase.
  void BeginStep();

  struct Memo {
    const btCollisionAlgorithm* algorithm = nullptr;
    int revision0 = 0, revision1 = 0;
    int parts0 = 0, parts1 = 0;  // the bodies' partsRevision
    long pass = 0;
  };
  // By the pair's broadphase ids, which are never reused.
  std::unordered_map<std::uint64_t, Memo> memos;
  long pass = 0;
};

// A character's sweep as it last ran, with what its path's box held then (each object by its
// broadphase id, which is never reused, and its update revision, which any pose or shape change
// moves). While all of that is the same, so is the answer: a player standing still sweeps the
// same short probe under its feet every frame.
struct SweepMemo {
  struct Seen {
    int id = 0;
    int revision = 0;
    bool own = false;
    bool operator==(const Seen&) const = default;
  };
  bool valid = false;
  btVector3 from{0, 0, 0}, to{0, 0, 0};
  int mask = 0;
  std::vector<Seen> seen;
  bool hit = false;
  float fraction = 1.0f;
  btVector3 normal{0, 0, 0}, point{0, 0, 0};
};

inline WorldObject* OwnerOf(const btCollisionObject* o) {
  return o ? static_cast<WorldObject*>(o->getUserPointer()) : nullptr;
}

inline bool IsTriggerObject(const btCollisionObject* o) {
  return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

}  // namespace physics_detail

using namespace physics_detail;

struct PhysicsWorld::Impl : btOverlapFilterCallback {
  btDefaultCollisionConfiguration config;
  StepDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  btEmptyShape emptyShape;

  std::vector<std::unique_ptr<ColliderEntry>> colliders;
  std::vector<std::unique_ptr<BodyEntry>> bodies;
  std::map<std::pair<std::int64_t, std::int64_t>, PairState> pairs;
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> ignoredPairs;
  std::uint32_t ignoreMatrix[32] = {};

  std::unordered_map<const Transform*, std::unique_ptr<WatchNode>> nodes;
  // Watched transforms changed since their last sync; `draining` is the batch being synced.
  std::vector<WatchNode*> moved, draining;
  bool dirty = true;
  bool structureDirty = true;
  long steps = 0;
  // Counts syncs (and rounds of SyncMoved), which drain the moved list; no scale changes
  // within one.
  long syncPass = 0;
  // Set while the step syncs: bounds the step recomputes anyway are not worked out twice.
  bool stepping = false;

  Impl();
  ~Impl() override;

  bool LayersCollide(int a, int b) const { return !(ignoreMatrix[a & 31] & (1u << (b & 31))); }

  bool PairIgnored(const WorldObject* a, const WorldObject* b) const;

  // Which pairs the broadphase keeps: at least one trigger or one moving body, layers that
  // collide, and never two parts of one object.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

  // --- watches -------------------------------------------------------------------------------

  WatchNode* Watch(Transform* t);
  void Unwatch(WatchNode* node);

  // --- shapes --------------------------------------------------------------------------------

  Vector3 ColliderPosition(const ColliderEntry& e) const;
  btTransform ColliderPose(const ColliderEntry& e) const;
  std::unique_ptr<btCollisionShape> MakeShape(ColliderEntry& e);

  // --- structure -----------------------------------------------------------------------------

  BodyEntry* FindOwnerBody(Collider* c) const;
  void RemoveStandalone(ColliderEntry& e);

  // Takes the body out of Bullet (keeping its velocity on the component) so that its
  // compound can be rebuilt safely.
  void TearDownBody(BodyEntry& b);
  void Detach(ColliderEntry& e);
  void ResolveOwner(ColliderEntry& e);
  void RebuildCollider(ColliderEntry& e);
  btTransform BodyPose(const BodyEntry& b) const;
  void RebuildBody(BodyEntry& b);
  void ApplyBodyProperties(BodyEntry& b);

  // --- sync ----------------------------------------------------------------------------------

  // What a compound part's place in its body depends on besides the body's pose.
  std::uint64_t ChainStamp(ColliderEntry& e);

  // True when the step's sync would find nothing to do for the collider: its transform is
  // untouched since its last sync and its shape fields, layer and trigger flag are as seen.
  bool Settled(const ColliderEntry& e) const;
  bool Settled(const BodyEntry& b) const;

  // Brings one collider up to date. `poll` also compares the plain shape fields, the layer and
  // the trigger flag, which only a step (or an explicit sync) picks up.
  void SyncCollider(ColliderEntry& e, bool poll);
  // Its part past the common case, where nothing changed or the part rode along with its body.
  void SyncChangedCollider(ColliderEntry& e, bool poll, bool transformMoved, std::uint64_t chain);

  // Brings one body's pose up to date; `full` also applies its properties, velocities, forces
  // and sleep requests, which matter only to the step.
  void SyncBody(BodyEntry& b, bool full);

  // A moved object's broadphase bounds, unless the step is about to bound it.
  void UpdateBounds(btCollisionObject* o);

  // Everything, as the step needs it.
  void Sync();

  // Only what moved since the last sync, as queries need it. Syncing can move or rebuild
  // more (a controller refusing a teleport, a body torn down for its compound): those come
  // back on the list and are taken in the next round.
  void SyncMoved();
  void SyncIfNeeded();

  // --- stepping and contacts -----------------------------------------------------------------

  Collider* ColliderOf(const btCollisionObject* o, int childIndex) const;
  Vector3 VelocityOf(const btCollisionObject* o) const;
  void Step(float dt);
  std::vector<PendingEvent> stepEvents;
  std::vector<Ref<Behaviour>> deliverTargets;
  void CollectContacts(std::vector<PendingEvent>& events);
  static GameObject* BodyObjectBesides(Collider* c);
  void DeliverEvents(const std::vector<PendingEvent>& events);

  // Ends every pair of a collider that leaves, telling the one that stays.
  void EndPairsOf(Collider* gone);

  // --- queries -------------------------------------------------------------------------------

  // Per character (by its broadphase id), the sweeps of its last move in their order.
  static constexpr int kSweepMemos = 4;
  std::unordered_map<int, std::array<SweepMemo, kSweepMemos>> sweepMemos;
  std::vector<SweepMemo::Seen> sweepSeen;  // the candidates of the sweep being run

  bool HitTriggers(QueryTriggerInteraction q) const;
  RaycastHit MakeHit(const btCollisionObject* o, int child, const btVector3& point,
                     const btVector3& normal, float distance) const;
};

namespace physics_detail {

// Filtering both ways: the object's layer must be in the query's mask, and the query's group
// (every bit) in the object's mask; triggers only when asked.
#define ENGINE_PHYSICS_QUERY_FILTER                                             \
  bool needsCollision(btBroadphaseProxy* proxy) const override {                \
    if (!(proxy->m_collisionFilterGroup & m_collisionFilterMask)) return false; \
    if (!(m_collisionFilterGroup & proxy->m_collisionFilterMask)) return false; \
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);     \
    if (o == skip) return false;                                                \
    return hitTriggers || !IsTriggerObject(o);                                  \
  }

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
  ClosestRay(const btVector3& from, const btVector3& to, int mask, bool triggers)
      : ClosestRayResultCallback(from, to), hitTriggers(triggers) {
    m_collisionFilterGroup = -1;
    m_collisionFilterMask = mask;
  }
  bool hitTriggers;
  const btCollisionObject* skip = nullptr;
  int child = -1;
  ENGINE_PHYSICS_QUERY_FILTER
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

struct AllRay : btCollisionWorld::RayResultCallback {
  struct Hit {
    const btCollisionObject* object;
    int child;
    float fraction;
    btVector3 normal;
  };
  AllRay(int mask, bool triggers) : hitTriggers(triggers) {
    m_collisionFilterGroup = -1;
    m_collisionFilterMask = mask;
  }
  bool hitTriggers;
  const btCollisionObject* skip = nullptr;
  std::vector<Hit> hits;
  ENGINE_PHYSICS_QUERY_FILTER
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    m_collisionObject = r.m_collisionObject;
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    int child = -1;
    // Compound children come with their index; a mesh reports its triangle instead.
    if (r.m_localShapeInfo && r.m_collisionObject->getCollisionShape()->isCompound())
      child = r.m_localShapeInfo->m_triangleIndex;
    hits.push_back({r.m_collisionObject, child, r.m_hitFraction, n});
    return m_closestHitFraction;
  }
};

struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
  ClosestSweep(const btVector3& from, const btVector3& to, int mask, bool triggers)
      : ClosestConvexResultCallback(from, to), hitTriggers(triggers) {
    m_collisionFilterGroup = -1;
    m_collisionFilterMask = mask;
  }
  bool hitTriggers;
  const btCollisionObject* skip = nullptr;
  int child = -1;
  // Set by the character sweep: hits on surfaces the motion leaves are not blocking.
  bool ignoreLeaving = false;
  const Transform* ownRoot = nullptr;
  ENGINE_PHYSICS_QUERY_FILTER
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                           bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (ignoreLeaving && n.dot(m_convexToWorld - m_convexFromWorld) >= 0) return 1.0f;
    if (ownRoot) {
      WorldObject* w = OwnerOf(r.m_hitCollisionObject);
      if (w && w->root && w->root->transform()->IsChildOf(ownRoot)) return 1.0f;
    }
    child = (r.m_localShapeInfo && r.m_hitCollisionObject->getCollisionShape()->isCompound())
                ? r.m_localShapeInfo->m_triangleIndex
                : -1;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(const btCollisionObject* self, int mask, bool triggers)
      : hitTriggers(triggers), query(self) {
    m_collisionFilterGroup = -1;
    m_collisionFilterMask = mask;
  }
  bool hitTriggers;
  const btCollisionObject* skip = nullptr;
  const btCollisionObject* query;
  std::vector<std::pair<const btCollisionObject*, int>> found;
  ENGINE_PHYSICS_QUERY_FILTER
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                           const btCollisionObjectWrapper* w1, int, int i1) override {
    if (cp.getDistance() > kTriggerSlop) return 0;
    const bool selfFirst = w0->getCollisionObject() == query;
    const btCollisionObject* other =
        selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    int index = selfFirst ? i1 : i0;
    if (!other->getCollisionShape()->isCompound()) index = -1;
    found.emplace_back(other, index);
    return 0;
  }
};

}  // namespace physics_detail

}  // namespace engine
