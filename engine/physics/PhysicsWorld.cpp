#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

btVector3 ToBt(const Vector3& v) {
  return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(const Quaternion& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
Quaternion FromBt(const btQuaternion& q) {
  return Quaternion(q.w(), q.x(), q.y(), q.z());
}
btTransform Pose(const Vector3& p, const Quaternion& q) {
  return btTransform(ToBt(glm::normalize(q)), ToBt(p));
}

int LayerBit(int layer) {
  return static_cast<int>(1u << static_cast<unsigned>(layer & 31));
}

int SafeLayer(const GameObject* go) {
  return go->layer >= 0 && go->layer < 32 ? go->layer : 0;
}

// Said once per rebuild of the object, which a bad layer does not repeat.
void CheckLayer(const GameObject* go) {
  if (go->layer < 0 || go->layer > 31)
    Log::Warning("physics: layer ", go->layer, " of '", go->name,
                 "' is outside 0..31; layer 0 is used");
}

// Rays longer than this are cut: Bullet works in floats, and a ray's hit fraction loses
// centimetres beyond a few kilometres.
constexpr float kMaxRayLength = 5000.0f;
// Manifold points closer than this count as touching for collision calls; triggers need a
// real overlap.
constexpr float kContactSlop = 0.02f;
constexpr float kTriggerSlop = 1e-4f;

enum class Kind { Static, Kinematic, Dynamic, Character };

struct ColliderEntry;
struct BodyEntry;

// The world's watch on one transform that carries colliders or a body: a change queues it once
// on the world's moved list, and a query syncs only what is on that list.
struct WatchNode final : TransformWatch {
  Transform* t = nullptr;
  std::vector<ColliderEntry*> colliders;
  BodyEntry* body = nullptr;
  bool queued = false;
  std::vector<WatchNode*>* moved = nullptr;
  void TransformChanged() override {
    if (queued) return;
    queued = true;
    moved->push_back(this);
  }
};

// What a Bullet object's user pointer leads to.
struct WorldObject {
  Kind kind = Kind::Static;
  int layer = 0;
  bool trigger = false;
  GameObject* root = nullptr;  // pairs within one object (or one body) never touch
  ColliderEntry* asCollider = nullptr;
  BodyEntry* asBody = nullptr;
};

struct ColliderEntry : WorldObject {
  Collider* c = nullptr;
  Collider::ShapeKey key;
  Vector3 scale{1, 1, 1};
  std::uint64_t stamp = 0;
  WatchNode* node = nullptr;
  Transform* parent = nullptr;
  bool triggerSeen = false;
  int layerSeen = -1;
  bool needsRebuild = true;
  std::unique_ptr<btCollisionShape> shape;
  std::vector<float> meshVertices;
  std::vector<int> meshIndices;
  std::unique_ptr<btTriangleIndexVertexArray> meshArray;
  std::unique_ptr<btCollisionObject> object;  // when standalone
  BodyEntry* body = nullptr;                  // when part of a rigid body's compound
  btTransform localInBody = btTransform::getIdentity();
};

struct BodyEntry : WorldObject {
  Rigidbody* rb = nullptr;
  WatchNode* node = nullptr;
  std::vector<ColliderEntry*> children;  // in compound order once built
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::uint64_t writtenStamp = 0;
  bool needsRebuild = true;
  bool kinematicSeen = false;
  float massSeen = -1.0f;
  int layerSeen = -1;
  Vector3 preStepVelocity{0, 0, 0};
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

WorldObject* OwnerOf(const btCollisionObject* o) {
  return o ? static_cast<WorldObject*>(o->getUserPointer()) : nullptr;
}

bool IsTriggerObject(const btCollisionObject* o) {
  return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

std::pair<std::int64_t, std::int64_t> PairKey(const Collider* a, const Collider* b) {
  std::int64_t x = a->GetInstanceID(), y = b->GetInstanceID();
  return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

// Bullet damping multiplies velocity by (1 - d)^dt; the engine's drag divides it by
// (1 + drag * dt) each step. This is the d that gives the same step.
float DragToDamping(float drag, float dt) {
  if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
  float keep = 1.0f / (1.0f + drag * dt);
  return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

void Deliver(GameObject* go, GameObject* also, const std::function<void(Behaviour*)>& call) {
  std::vector<Behaviour*> targets;
  for (GameObject* g : {go, also == go ? nullptr : also}) {
    if (!g) continue;
    for (const auto& comp : g->components())
      if (auto* b = dynamic_cast<Behaviour*>(comp.get())) targets.push_back(b);
  }
  std::vector<Ref<Behaviour>> refs(targets.begin(), targets.end());
  for (auto& r : refs)
    if (Behaviour* b = r.get(); b && b->isActiveAndEnabled()) call(b);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

struct PhysicsWorld::Impl : btOverlapFilterCallback {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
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

  Impl() {
    world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
    world->getPairCache()->setOverlapFilterCallback(this);
    world->setGravity(ToBt(Physics::gravity));
  }

  ~Impl() override {
    for (auto& [t, node] : nodes)
      node->t->SetWatch(nullptr);
    for (auto& b : bodies)
      if (b->body) world->removeRigidBody(b->body.get());
    for (auto& e : colliders)
      if (e->object) world->removeCollisionObject(e->object.get());
    for (auto& e : colliders) {
      e->c->world_ = nullptr;
      e->c->entry_ = nullptr;
    }
    for (auto& b : bodies) {
      b->rb->world_ = nullptr;
      b->rb->entry_ = nullptr;
    }
    world.reset();
  }

  bool LayersCollide(int a, int b) const { return !(ignoreMatrix[a & 31] & (1u << (b & 31))); }

  bool PairIgnored(const WorldObject* a, const WorldObject* b) const {
    for (auto& [x, y] : ignoredPairs) {
      Collider* cx = x.get();
      Collider* cy = y.get();
      if (!cx || !cy) continue;
      auto ownerOf = [](Collider* c) -> const WorldObject* {
        auto* e = static_cast<ColliderEntry*>(c->entry_);
        if (!e) return nullptr;
        return e->body ? static_cast<const WorldObject*>(e->body) : e;
      };
      const WorldObject* ox = ownerOf(cx);
      const WorldObject* oy = ownerOf(cy);
      if ((ox == a && oy == b) || (ox == b && oy == a)) return true;
    }
    return false;
  }

  // Which pairs the broadphase keeps: at least one trigger or one moving body, layers that
  // collide, and never two parts of one object.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const WorldObject* a = OwnerOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const WorldObject* b = OwnerOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b || a == b) return false;
    if (a->root && a->root == b->root) return false;
    if (!LayersCollide(a->layer, b->layer)) return false;
    if (!(a->trigger || b->trigger || a->kind == Kind::Dynamic || b->kind == Kind::Dynamic))
      return false;
    if (!ignoredPairs.empty() && PairIgnored(a, b)) return false;
    return true;
  }

  // --- watches -------------------------------------------------------------------------------

  WatchNode* Watch(Transform* t) {
    auto& node = nodes[t];
    if (!node) {
      node = std::make_unique<WatchNode>();
      node->t = t;
      node->moved = &moved;
      t->SetWatch(node.get());
    }
    return node.get();
  }

  void Unwatch(WatchNode* node) {
    if (!node || !node->colliders.empty() || node->body) return;
    if (node->queued) {
      std::erase(moved, node);
      std::erase(draining, node);
    }
    node->t->SetWatch(nullptr);
    nodes.erase(node->t);
  }

  // --- shapes --------------------------------------------------------------------------------

  Vector3 ColliderPosition(const ColliderEntry& e) const {
    Collider* c = e.c;
    Transform* t = c->transform();
    switch (c->shapeKind()) {
      case Collider::ShapeKind::Box:
        return t->TransformPoint(static_cast<BoxCollider*>(c)->center);
      case Collider::ShapeKind::Sphere:
        return t->TransformPoint(static_cast<SphereCollider*>(c)->center);
      case Collider::ShapeKind::Capsule:
        return t->TransformPoint(static_cast<CapsuleCollider*>(c)->center);
      case Collider::ShapeKind::Character:
        return static_cast<CharacterController*>(c)->worldCenter();
      default:
        return t->position();
    }
  }

  btTransform ColliderPose(const ColliderEntry& e) const {
    if (e.c->shapeKind() == Collider::ShapeKind::Character)
      return Pose(ColliderPosition(e), Quat::identity);
    return Pose(ColliderPosition(e), e.c->transform()->rotation());
  }

  std::unique_ptr<btCollisionShape> MakeShape(ColliderEntry& e) {
    Collider* c = e.c;
    const Vector3 s = glm::abs(e.scale);
    switch (c->shapeKind()) {
      case Collider::ShapeKind::Box: {
        auto* box = static_cast<BoxCollider*>(c);
        Vector3 half = glm::abs(box->size) * s * 0.5f;
        if (box->size.x <= 0 || box->size.y <= 0 || box->size.z <= 0)
          Log::Warning("BoxCollider on '", c->name(), "' has a size of zero or less; its ",
                       "absolute value (at least a thin box) is used");
        half = glm::max(half, Vector3(1e-4f));
        return std::make_unique<btBoxShape>(ToBt(half));
      }
      case Collider::ShapeKind::Sphere: {
        auto* sphere = static_cast<SphereCollider*>(c);
        if (sphere->radius <= 0.0f)
          Log::Warning("SphereCollider on '", c->name(), "' has radius ", sphere->radius,
                       "; using a tiny sphere");
        return std::make_unique<btSphereShape>(std::max(sphere->worldRadius(), 1e-4f));
      }
      case Collider::ShapeKind::Capsule: {
        auto* cap = static_cast<CapsuleCollider*>(c);
        if (cap->direction < 0 || cap->direction > 2)
          Log::Warning("CapsuleCollider on '", c->name(), "' has direction ", cap->direction,
                       "; it must be 0, 1 or 2 (X, Y, Z). Y is used");
        float r = std::max(cap->worldRadius(), 1e-4f);
        float cyl = std::max(cap->worldHeight() - 2.0f * r, 0.0f);
        switch (cap->axis()) {
          case 0:
            return std::make_unique<btCapsuleShapeX>(r, cyl);
          case 2:
            return std::make_unique<btCapsuleShapeZ>(r, cyl);
          default:
            return std::make_unique<btCapsuleShape>(r, cyl);
        }
      }
      case Collider::ShapeKind::Character: {
        auto* cc = static_cast<CharacterController*>(c);
        float r = std::max(cc->worldRadius(), 1e-3f);
        float cyl = std::max(cc->worldHeight() - 2.0f * r, 0.0f);
        return std::make_unique<btCapsuleShape>(r, cyl);
      }
      case Collider::ShapeKind::Mesh: {
        auto* mesh = static_cast<MeshCollider*>(c);
        const int nv = static_cast<int>(mesh->vertices.size());
        e.meshVertices.clear();
        e.meshIndices.clear();
        for (const Vector3& v : mesh->vertices) {
          Vector3 w = v * e.scale;
          e.meshVertices.insert(e.meshVertices.end(), {w.x, w.y, w.z});
        }
        int dropped = 0;
        const auto& tri = mesh->triangles;
        if (tri.size() % 3 != 0)
          Log::Warning("MeshCollider on '", c->name(), "': ", tri.size(),
                       " triangle indices is not a multiple of three; the rest is ignored");
        for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
          if (tri[i] < 0 || tri[i] >= nv || tri[i + 1] < 0 || tri[i + 1] >= nv || tri[i + 2] < 0 ||
              tri[i + 2] >= nv) {
            ++dropped;
            continue;
          }
          e.meshIndices.insert(e.meshIndices.end(), {tri[i], tri[i + 1], tri[i + 2]});
        }
        if (dropped > 0)
          Log::Warning("MeshCollider on '", c->name(), "': ", dropped,
                       " triangles with indices outside the vertex list were dropped");
        if (e.meshIndices.empty()) {
          Log::Warning("MeshCollider on '", c->name(), "' has no usable triangles; it is ",
                       "left out of the world");
          e.meshArray.reset();
          return nullptr;
        }
        e.meshArray = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(e.meshIndices.size() / 3), e.meshIndices.data(),
            static_cast<int>(3 * sizeof(int)), nv, e.meshVertices.data(),
            static_cast<int>(3 * sizeof(float)));
        return std::make_unique<btBvhTriangleMeshShape>(e.meshArray.get(), true, true);
      }
      default:
        return nullptr;
    }
  }

  // --- structure -----------------------------------------------------------------------------

  BodyEntry* FindOwnerBody(Collider* c) const {
    auto kind = c->shapeKind();
    if (c->isTrigger || kind == Collider::ShapeKind::Mesh ||
        kind == Collider::ShapeKind::Character || kind == Collider::ShapeKind::None)
      return nullptr;
    for (Transform* t = c->transform(); t; t = t->parent())
      if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->entry_)
        return static_cast<BodyEntry*>(rb->entry_);
    return nullptr;
  }

  void RemoveStandalone(ColliderEntry& e) {
    if (e.object) {
      world->removeCollisionObject(e.object.get());
      e.object.reset();
    }
  }

  // Takes the body out of Bullet (keeping its velocity on the component) so that its
  // compound can be rebuilt safely.
  void TearDownBody(BodyEntry& b) {
    if (b.body) {
      if (!b.body->isStaticOrKinematicObject()) {
        b.rb->velocity_ = FromBt(b.body->getLinearVelocity());
        b.rb->angularVelocity_ = FromBt(b.body->getAngularVelocity());
        b.rb->velocityDirty_ = true;
      }
      world->removeRigidBody(b.body.get());
      b.body.reset();
    }
    b.compound.reset();
    b.needsRebuild = true;
    if (b.node) b.node->TransformChanged();  // rebuilt at the next sync, a query's too
  }

  void Detach(ColliderEntry& e) {
    if (!e.body) return;
    TearDownBody(*e.body);
    std::erase(e.body->children, &e);
    e.body = nullptr;
    e.needsRebuild = true;
  }

  void ResolveOwner(ColliderEntry& e) {
    BodyEntry* owner = FindOwnerBody(e.c);
    e.parent = e.c->transform()->parent();
    if (owner == e.body) return;
    Detach(e);
    RemoveStandalone(e);
    if (owner) {
      TearDownBody(*owner);
      owner->children.push_back(&e);
      e.body = owner;
    }
    e.needsRebuild = true;
  }

  void RebuildCollider(ColliderEntry& e) {
    if (e.body) TearDownBody(*e.body);
    RemoveStandalone(e);
    e.shape = MakeShape(e);
    e.key = e.c->shapeKey();
    CheckLayer(e.c->gameObject());
    e.layerSeen = SafeLayer(e.c->gameObject());
    e.triggerSeen = e.c->isTrigger;
    e.needsRebuild = false;
    e.layer = e.layerSeen;
    e.trigger = e.c->isTrigger && e.c->shapeKind() != Collider::ShapeKind::Character;
    if (e.body || !e.shape) return;

    Rigidbody* attached = e.c->attachedRigidbody();
    if (e.c->shapeKind() == Collider::ShapeKind::Character) {
      e.kind = Kind::Character;
    } else {
      e.kind = attached ? Kind::Kinematic : Kind::Static;
    }
    e.root = attached ? attached->gameObject() : e.c->gameObject();
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(e.shape.get());
    obj->setWorldTransform(ColliderPose(e));
    int flags = e.kind == Kind::Static ? btCollisionObject::CF_STATIC_OBJECT
                                       : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    // Triggers and moving shapes must stay awake for their pairs to be processed.
    if (e.trigger || e.kind != Kind::Static) obj->setActivationState(DISABLE_DEACTIVATION);
    obj->setUserPointer(static_cast<WorldObject*>(&e));
    world->addCollisionObject(obj.get(), LayerBit(e.layer), -1);
    e.object = std::move(obj);
  }

  btTransform BodyPose(const BodyEntry& b) const {
    Transform* t = b.rb->transform();
    return Pose(t->position(), t->rotation());
  }

  void RebuildBody(BodyEntry& b) {
    TearDownBody(b);
    Rigidbody* rb = b.rb;
    CheckLayer(rb->gameObject());
    b.layer = b.layerSeen = SafeLayer(rb->gameObject());
    b.kinematicSeen = rb->isKinematic;
    b.kind = rb->isKinematic ? Kind::Kinematic : Kind::Dynamic;
    b.root = rb->gameObject();
    b.trigger = false;
    const btTransform pose = BodyPose(b);
    const btTransform inv = pose.inverse();

    // Children in a stable order: registration order of their colliders.
    std::vector<ColliderEntry*> ordered;
    for (auto& e : colliders)
      if (e->body == &b) ordered.push_back(e.get());
    b.children = ordered;
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(ordered.size()));
    for (ColliderEntry* e : b.children) {
      if (!e->shape) continue;
      e->localInBody = inv * ColliderPose(*e);
      b.compound->addChildShape(e->localInBody, e->shape.get());
    }
    // Children with no shape were skipped: keep the index table matching the compound.
    std::erase_if(b.children, [](ColliderEntry* e) { return !e->shape; });
    btCollisionShape* shape = b.compound->getNumChildShapes() > 0
                                  ? static_cast<btCollisionShape*>(b.compound.get())
                                  : static_cast<btCollisionShape*>(&emptyShape);

    float mass = rb->mass;
    if (!(mass > 0.0f)) {
      Log::Warning("Rigidbody on '", rb->name(), "' has mass ", rb->mass, "; using 0.001");
      mass = 0.001f;
    }
    b.massSeen = rb->mass;
    btVector3 inertia(0, 0, 0);
    if (!rb->isKinematic && shape == b.compound.get())
      b.compound->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(rb->isKinematic ? 0.0f : mass, nullptr, shape,
                                                  inertia);
    info.m_startWorldTransform = pose;
    b.body = std::make_unique<btRigidBody>(info);
    btRigidBody* body = b.body.get();
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (rb->isKinematic) {
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body->setActivationState(DISABLE_DEACTIVATION);
    }
    body->setUserPointer(static_cast<WorldObject*>(&b));
    world->addRigidBody(body, LayerBit(b.layer), -1);
    ApplyBodyProperties(b);
    if (!rb->isKinematic && rb->velocityDirty_) {
      body->setLinearVelocity(ToBt(rb->velocity_));
      body->setAngularVelocity(ToBt(rb->angularVelocity_));
    }
    rb->velocityDirty_ = false;
    b.writtenStamp = rb->transform()->changeStamp();
    b.needsRebuild = false;
  }

  void ApplyBodyProperties(BodyEntry& b) {
    Rigidbody* rb = b.rb;
    btRigidBody* body = b.body.get();
    if (rb->isKinematic) return;
    body->setGravity(rb->useGravity ? ToBt(Physics::gravity) : btVector3(0, 0, 0));
    const float dt = Time::fixedDeltaTime();
    body->setDamping(DragToDamping(rb->drag, dt), DragToDamping(rb->angularDrag, dt));
    const int k = rb->constraints;
    body->setLinearFactor(btVector3((k & FreezePositionX) ? 0.0f : 1.0f,
                                    (k & FreezePositionY) ? 0.0f : 1.0f,
                                    (k & FreezePositionZ) ? 0.0f : 1.0f));
    body->setAngularFactor(btVector3((k & FreezeRotationX) ? 0.0f : 1.0f,
                                     (k & FreezeRotationY) ? 0.0f : 1.0f,
                                     (k & FreezeRotationZ) ? 0.0f : 1.0f));
    if (rb->mass != b.massSeen && rb->mass > 0.0f) {
      btVector3 inertia(0, 0, 0);
      if (body->getCollisionShape() == b.compound.get())
        b.compound->calculateLocalInertia(rb->mass, inertia);
      body->setMassProps(rb->mass, inertia);
      body->updateInertiaTensor();
      b.massSeen = rb->mass;
    }
  }

  // --- sync ----------------------------------------------------------------------------------

  // Brings one collider up to date. `poll` also compares the plain shape fields, the layer and
  // the trigger flag, which only a step (or an explicit sync) picks up.
  void SyncCollider(ColliderEntry& e, bool poll) {
    Collider* c = e.c;
    if (c->shapeKind() == Collider::ShapeKind::Character)
      static_cast<CharacterController*>(c)->RefuseTeleport();
    Transform* t = c->transform();
    const bool transformMoved = t->changeStamp() != e.stamp;
    if (transformMoved) {
      if (t->parent() != e.parent) ResolveOwner(e);
      Vector3 scale = t->lossyScale();
      if (scale != e.scale) {
        e.scale = scale;
        e.needsRebuild = true;
      }
    }
    if (poll && !e.needsRebuild &&
        (e.c->shapeKey() != e.key || SafeLayer(c->gameObject()) != e.layerSeen ||
         c->isTrigger != e.triggerSeen)) {
      // A trigger flag change moves the collider in or out of its body's compound.
      if (c->isTrigger != e.triggerSeen) ResolveOwner(e);
      e.needsRebuild = true;
    }
    if (e.needsRebuild) {
      RebuildCollider(e);
    } else if (transformMoved) {
      if (e.object) {
        e.object->setWorldTransform(ColliderPose(e));
        world->updateSingleAabb(e.object.get());
      } else if (e.body && e.body->compound && !e.body->needsRebuild) {
        btTransform local = BodyPose(*e.body).inverse() * ColliderPose(e);
        if (!(local.getOrigin() - e.localInBody.getOrigin()).fuzzyZero() ||
            std::abs(std::abs(local.getRotation().dot(e.localInBody.getRotation())) - 1.0f) >
                1e-6f) {
          auto it = std::find(e.body->children.begin(), e.body->children.end(), &e);
          if (it != e.body->children.end()) {
            e.localInBody = local;
            e.body->compound->updateChildTransform(static_cast<int>(it - e.body->children.begin()),
                                                   local, true);
            if (e.body->body) world->updateSingleAabb(e.body->body.get());
          }
        }
      }
    }
    e.stamp = t->changeStamp();
  }

  // Brings one body's pose up to date; `full` also applies its properties, velocities, forces
  // and sleep requests, which matter only to the step.
  void SyncBody(BodyEntry& b, bool full) {
    Rigidbody* rb = b.rb;
    if (full && !b.needsRebuild &&
        (rb->isKinematic != b.kinematicSeen || SafeLayer(rb->gameObject()) != b.layerSeen))
      b.needsRebuild = true;
    if (b.needsRebuild) RebuildBody(b);
    btRigidBody* body = b.body.get();
    Transform* t = rb->transform();
    if (rb->hasMove_ || rb->hasMoveRotation_) {
      Vector3 p = rb->hasMove_ ? rb->movePosition_ : t->position();
      Quaternion q = rb->hasMoveRotation_ ? rb->moveRotation_ : t->rotation();
      rb->hasMove_ = rb->hasMoveRotation_ = false;
      t->SetPositionAndRotation(p, q);
    }
    if (t->changeStamp() != b.writtenStamp) {
      btTransform pose = BodyPose(b);
      body->setWorldTransform(pose);
      // A kinematic body keeps its previous pose as the interpolation pose: Bullet derives
      // its velocity from the two, and that is what pushes dynamic bodies along.
      if (!rb->isKinematic) {
        body->setInterpolationWorldTransform(pose);
        body->activate(true);
      }
      world->updateSingleAabb(body);
      b.writtenStamp = t->changeStamp();
    }
    if (!full) return;
    ApplyBodyProperties(b);
    if (!rb->isKinematic) {
      if (rb->velocityDirty_) {
        body->setLinearVelocity(ToBt(rb->velocity_));
        body->setAngularVelocity(ToBt(rb->angularVelocity_));
        body->activate(true);
        rb->velocityDirty_ = false;
      }
      if (rb->pendingForce_ != Vec3::zero || rb->pendingTorque_ != Vec3::zero) {
        body->applyCentralForce(ToBt(rb->pendingForce_));
        body->applyTorque(ToBt(rb->pendingTorque_));
        body->activate(true);
        rb->pendingForce_ = rb->pendingTorque_ = Vec3::zero;
      }
      if (rb->sleepRequest_ == 1) body->setActivationState(ISLAND_SLEEPING);
      if (rb->sleepRequest_ == 2) body->activate(true);
    }
    rb->sleepRequest_ = 0;
  }

  // Everything, as the step needs it.
  void Sync() {
    if (structureDirty) {
      structureDirty = false;
      for (auto& e : colliders)
        ResolveOwner(*e);
    }
    for (WatchNode* node : moved)
      node->queued = false;
    moved.clear();
    for (auto& e : colliders)
      SyncCollider(*e, true);
    for (auto& b : bodies)
      SyncBody(*b, true);
    dirty = false;
  }

  // Only what moved since the last sync, as queries need it. Syncing can move or rebuild
  // more (a controller refusing a teleport, a body torn down for its compound): those come
  // back on the list and are taken in the next round.
  void SyncMoved() {
    for (int round = 0; round < 4 && !moved.empty(); ++round) {
      draining.swap(moved);
      for (WatchNode* node : draining) {
        node->queued = false;
        for (ColliderEntry* e : node->colliders)
          SyncCollider(*e, false);
        if (node->body) SyncBody(*node->body, false);
      }
      draining.clear();
    }
  }

  void SyncIfNeeded() {
    if (dirty || structureDirty)
      Sync();
    else if (!moved.empty())
      SyncMoved();
  }

  // --- stepping and contacts -----------------------------------------------------------------

  Collider* ColliderOf(const btCollisionObject* o, int childIndex) const {
    WorldObject* w = OwnerOf(o);
    if (!w) return nullptr;
    if (w->asCollider) return w->asCollider->c;
    if (w->asBody) {
      auto& kids = w->asBody->children;
      if (kids.empty()) return nullptr;
      if (childIndex >= 0 && childIndex < static_cast<int>(kids.size())) return kids[childIndex]->c;
      return kids.front()->c;
    }
    return nullptr;
  }

  Vector3 VelocityOf(const btCollisionObject* o) const {
    WorldObject* w = OwnerOf(o);
    if (w && w->asBody) return w->asBody->preStepVelocity;
    if (w && w->asCollider && w->asCollider->c->shapeKind() == Collider::ShapeKind::Character)
      return static_cast<CharacterController*>(w->asCollider->c)->velocity();
    return Vec3::zero;
  }

  void Step(float dt) {
    world->setGravity(ToBt(Physics::gravity));
    Sync();
    for (auto& b : bodies)
      b->preStepVelocity = b->body ? FromBt(b->body->getLinearVelocity()) : Vec3::zero;
    world->stepSimulation(dt, 0, dt);
    ++steps;
    for (auto& up : bodies) {
      BodyEntry& b = *up;
      if (!b.body || b.rb->isKinematic || !b.body->isActive()) continue;
      const btTransform& pose = b.body->getWorldTransform();
      Transform* t = b.rb->transform();
      t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
      b.writtenStamp = t->changeStamp();
    }
    DeliverEvents(CollectContacts());
  }

  std::vector<PendingEvent> CollectContacts() {
    std::vector<PendingEvent> events;
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const int count = m->getNumContacts();
      if (count == 0) continue;
      const btCollisionObject* oa = m->getBody0();
      const btCollisionObject* ob = m->getBody1();
      WorldObject* wa = OwnerOf(oa);
      WorldObject* wb = OwnerOf(ob);
      if (!wa || !wb) continue;
      const bool trigger = wa->trigger || wb->trigger;
      const float slop = trigger ? kTriggerSlop : kContactSlop;
      int best = -1;
      for (int j = 0; j < count; ++j)
        if (m->getContactPoint(j).getDistance() <= slop &&
            (best < 0 ||
             m->getContactPoint(j).getDistance() < m->getContactPoint(best).getDistance()))
          best = j;
      if (best < 0) continue;
      const btManifoldPoint& pt = m->getContactPoint(best);
      Collider* ca = ColliderOf(oa, pt.m_index0);
      Collider* cb = ColliderOf(ob, pt.m_index1);
      if (!ca || !cb || ca == cb) continue;
      auto key = PairKey(ca, cb);
      auto it = pairs.find(key);
      if (it == pairs.end()) {
        PairState s;
        s.a = ca;
        s.b = cb;
        s.trigger = trigger;
        s.lastSeen = steps;
        pairs.emplace(key, s);
        PendingEvent ev{
            trigger ? EventKind::TriggerEnter : EventKind::Collision, key, ca, cb, {}, {}};
        if (!trigger) {
          const Vector3 va = VelocityOf(oa), vb = VelocityOf(ob);
          auto fill = [&](Collision& col, Collider* self, Collider* other, Vector3 rel,
                          bool selfIsA) {
            col.collider = other;
            col.rigidbody = other->attachedRigidbody();
            col.gameObject = other->gameObject();
            col.relativeVelocity = rel;
            for (int j = 0; j < count; ++j) {
              const btManifoldPoint& p = m->getContactPoint(j);
              if (p.getDistance() > slop) continue;
              ContactPoint cp;
              cp.thisCollider = self;
              cp.otherCollider = other;
              cp.separation = p.getDistance();
              // Bullet's normal points from B to A.
              Vector3 nrm = FromBt(p.m_normalWorldOnB);
              cp.normal = selfIsA ? nrm : -nrm;
              cp.point = FromBt(selfIsA ? p.getPositionWorldOnA() : p.getPositionWorldOnB());
              col.contacts.push_back(cp);
            }
          };
          fill(ev.toA, ca, cb, vb - va, true);
          fill(ev.toB, cb, ca, va - vb, false);
        }
        events.push_back(std::move(ev));
      } else if (it->second.lastSeen != steps) {
        it->second.lastSeen = steps;
        if (it->second.trigger)
          events.push_back({EventKind::TriggerStay, key, it->second.a, it->second.b, {}, {}});
      }
    }
    for (auto it = pairs.begin(); it != pairs.end();) {
      if (it->second.lastSeen == steps) {
        ++it;
        continue;
      }
      if (it->second.trigger)
        events.push_back({EventKind::TriggerExit, it->first, it->second.a, it->second.b, {}, {}});
      it = pairs.erase(it);
    }
    return events;
  }

  static GameObject* BodyObjectBesides(Collider* c) {
    Rigidbody* rb = c->attachedRigidbody();
    return rb && rb->gameObject() != c->gameObject() ? rb->gameObject() : nullptr;
  }

  void DeliverEvents(const std::vector<PendingEvent>& events) {
    for (const PendingEvent& ev : events) {
      Collider* a = ev.a.get();
      Collider* b = ev.b.get();
      if (!a || !b) continue;
      // An earlier call may have ended the pair (a collider disabled in OnTriggerEnter).
      const bool live = pairs.count(ev.key) != 0;
      if (ev.kind != EventKind::TriggerExit && !live) continue;
      switch (ev.kind) {
        case EventKind::TriggerEnter:
          Deliver(a->gameObject(), BodyObjectBesides(a),
                  [&](Behaviour* x) { x->OnTriggerEnter(b); });
          if (ev.b.get() && ev.a.get() && pairs.count(ev.key))
            Deliver(b->gameObject(), BodyObjectBesides(b),
                    [&](Behaviour* x) { x->OnTriggerEnter(a); });
          break;
        case EventKind::TriggerStay:
          Deliver(a->gameObject(), BodyObjectBesides(a),
                  [&](Behaviour* x) { x->OnTriggerStay(b); });
          if (ev.b.get() && ev.a.get() && pairs.count(ev.key))
            Deliver(b->gameObject(), BodyObjectBesides(b),
                    [&](Behaviour* x) { x->OnTriggerStay(a); });
          break;
        case EventKind::TriggerExit:
          Deliver(a->gameObject(), BodyObjectBesides(a),
                  [&](Behaviour* x) { x->OnTriggerExit(b); });
          if (ev.b.get() && ev.a.get())
            Deliver(b->gameObject(), BodyObjectBesides(b),
                    [&](Behaviour* x) { x->OnTriggerExit(a); });
          break;
        case EventKind::Collision:
          Deliver(a->gameObject(), BodyObjectBesides(a),
                  [&](Behaviour* x) { x->OnCollisionEnter(ev.toA); });
          if (ev.b.get() && ev.a.get())
            Deliver(b->gameObject(), BodyObjectBesides(b),
                    [&](Behaviour* x) { x->OnCollisionEnter(ev.toB); });
          break;
      }
    }
  }

  // Ends every pair of a collider that leaves, telling the one that stays.
  void EndPairsOf(Collider* gone) {
    std::vector<std::pair<Ref<Collider>, bool>> others;
    for (auto it = pairs.begin(); it != pairs.end();) {
      Collider* a = it->second.a.get();
      Collider* b = it->second.b.get();
      if (a == gone || b == gone || !a || !b) {
        Collider* other = a == gone ? b : a;
        if (other && other != gone) others.emplace_back(other, it->second.trigger);
        it = pairs.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& [ref, trigger] : others) {
      Collider* other = ref.get();
      if (!other || !trigger) continue;
      Deliver(other->gameObject(), BodyObjectBesides(other),
              [&](Behaviour* x) { x->OnTriggerExit(gone); });
    }
  }

  // --- queries -------------------------------------------------------------------------------

  bool HitTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
  }

  RaycastHit MakeHit(const btCollisionObject* o, int child, const btVector3& point,
                     const btVector3& normal, float distance) const {
    RaycastHit hit;
    hit.collider = ColliderOf(o, child);
    hit.point = FromBt(point);
    btVector3 n = normal;
    if (n.length2() > 0) n.normalize();
    hit.normal = FromBt(n);
    hit.distance = distance;
    return hit;
  }
};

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

namespace {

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

}  // namespace

#undef ENGINE_PHYSICS_QUERY_FILTER

// ---------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() {
  return Runtime::Current().Service<PhysicsWorld>();
}

void PhysicsWorld::FixedStep(float dt) {
  impl_->Step(dt);
}

void PhysicsWorld::AfterUpdate(float /*dt*/) {
  // Frames without a fixed step still undo teleports of enabled controllers before
  // LateUpdate and rendering see them.
  impl_->SyncIfNeeded();
}

void PhysicsWorld::SyncIfNeeded() {
  impl_->SyncIfNeeded();
}
void PhysicsWorld::Sync() {
  impl_->Sync();
}
long PhysicsWorld::stepCount() const {
  return impl_->steps;
}
int PhysicsWorld::objectCount() const {
  return impl_->world->getNumCollisionObjects();
}

btDynamicsWorld* PhysicsWorld::bulletWorld() {
  return impl_->world.get();
}

btRigidBody* PhysicsWorld::bulletBody(const Rigidbody* rb) {
  auto* b = rb ? static_cast<BodyEntry*>(rb->entry_) : nullptr;
  return b ? b->body.get() : nullptr;
}
void PhysicsWorld::BodyMoveRequested(Rigidbody* rb) {
  if (auto* b = static_cast<BodyEntry*>(rb->entry_)) b->node->TransformChanged();
}
void PhysicsWorld::MarkStructureDirty() {
  impl_->structureDirty = true;
}

void PhysicsWorld::AddCollider(Collider* c) {
  if (c->entry_) return;
  auto e = std::make_unique<ColliderEntry>();
  e->c = c;
  e->asCollider = e.get();
  e->scale = c->transform()->lossyScale();
  e->stamp = c->transform()->changeStamp();
  c->entry_ = e.get();
  c->world_ = this;
  e->node = impl_->Watch(c->transform());
  e->node->colliders.push_back(e.get());
  impl_->ResolveOwner(*e);
  impl_->colliders.push_back(std::move(e));
  impl_->dirty = true;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  auto* e = static_cast<ColliderEntry*>(c->entry_);
  c->entry_ = nullptr;
  c->world_ = nullptr;
  if (!e) return;
  impl_->Detach(*e);
  impl_->RemoveStandalone(*e);
  std::erase(e->node->colliders, e);
  impl_->Unwatch(e->node);
  std::erase_if(impl_->colliders,
                [e](const std::unique_ptr<ColliderEntry>& p) { return p.get() == e; });
  impl_->dirty = true;
  impl_->EndPairsOf(c);
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
  if (rb->entry_) return;
  auto b = std::make_unique<BodyEntry>();
  b->rb = rb;
  b->asBody = b.get();
  rb->entry_ = b.get();
  rb->world_ = this;
  b->node = impl_->Watch(rb->transform());
  b->node->body = b.get();
  impl_->bodies.push_back(std::move(b));
  impl_->structureDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
  auto* b = static_cast<BodyEntry*>(rb->entry_);
  if (!b) return;
  impl_->TearDownBody(*b);
  for (ColliderEntry* e : b->children) {
    e->body = nullptr;
    e->needsRebuild = true;
  }
  for (auto& e : impl_->colliders)
    if (e->body == b) e->body = nullptr;
  rb->entry_ = nullptr;
  rb->world_ = nullptr;
  b->node->body = nullptr;
  impl_->Unwatch(b->node);
  std::erase_if(impl_->bodies, [b](const std::unique_ptr<BodyEntry>& p) { return p.get() == b; });
  impl_->structureDirty = true;
}

Vector3 PhysicsWorld::BodyVelocity(const Rigidbody* rb, bool angular) const {
  auto* b = static_cast<BodyEntry*>(rb->entry_);
  if (!b || !b->body || (rb->velocityDirty_ && !rb->isKinematic))
    return angular ? rb->angularVelocity_ : rb->velocity_;
  return FromBt(angular ? b->body->getAngularVelocity() : b->body->getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(Rigidbody* rb, const Vector3& v, bool angular) {
  auto* b = static_cast<BodyEntry*>(rb->entry_);
  // A body switched to dynamic this frame is still kinematic in Bullet until its rebuild,
  // which would drop a velocity given to it now.
  const bool live = b && b->body && !b->needsRebuild && !b->kinematicSeen;
  if (live && !rb->isKinematic && !rb->velocityDirty_) {
    if (angular)
      b->body->setAngularVelocity(ToBt(v));
    else
      b->body->setLinearVelocity(ToBt(v));
    b->body->activate(true);
    return;
  }
  if (!rb->velocityDirty_ && live) {
    rb->velocity_ = FromBt(b->body->getLinearVelocity());
    rb->angularVelocity_ = FromBt(b->body->getAngularVelocity());
  }
  (angular ? rb->angularVelocity_ : rb->velocity_) = v;
  rb->velocityDirty_ = true;
}

void PhysicsWorld::AddBodyForce(Rigidbody* rb, const Vector3& v, ForceMode mode, bool torque) {
  if (rb->isKinematic) return;
  const float mass = rb->mass > 0.0f ? rb->mass : 0.001f;
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
    Vector3 f = mode == ForceMode::Acceleration ? v * mass : v;
    auto* b = static_cast<BodyEntry*>(rb->entry_);
    if (b && b->body && !b->needsRebuild) {
      if (torque)
        b->body->applyTorque(ToBt(f));
      else
        b->body->applyCentralForce(ToBt(f));
      b->body->activate(true);
    } else {
      (torque ? rb->pendingTorque_ : rb->pendingForce_) += f;
    }
    return;
  }
  // Impulses change the velocity at once, so velocity() shows them straight away.
  if (torque) {
    Vector3 w = BodyVelocity(rb, true);
    Vector3 dw = v;
    auto* b = static_cast<BodyEntry*>(rb->entry_);
    if (mode == ForceMode::Impulse) {
      if (b && b->body && !b->needsRebuild) {
        dw = FromBt(b->body->getInvInertiaTensorWorld() * ToBt(v));
      } else {
        dw = v / mass;
      }
    }
    SetBodyVelocity(rb, w + dw, true);
  } else {
    Vector3 dv = mode == ForceMode::Impulse ? v / mass : v;
    SetBodyVelocity(rb, BodyVelocity(rb, false) + dv, false);
  }
}

void PhysicsWorld::SetBodySleeping(Rigidbody* rb, bool sleep) {
  rb->sleepRequest_ = sleep ? 1 : 2;
  auto* b = static_cast<BodyEntry*>(rb->entry_);
  if (b && b->body && !rb->isKinematic) {
    if (sleep) {
      b->body->setLinearVelocity(btVector3(0, 0, 0));
      b->body->setAngularVelocity(btVector3(0, 0, 0));
      b->body->setActivationState(ISLAND_SLEEPING);
    } else {
      b->body->activate(true);
    }
    rb->sleepRequest_ = 0;
  }
}

bool PhysicsWorld::BodySleeping(const Rigidbody* rb) const {
  auto* b = static_cast<BodyEntry*>(rb->entry_);
  return b && b->body && !rb->isKinematic && !b->body->isActive();
}

// --- character controller --------------------------------------------------------------------

void PhysicsWorld::PlaceCharacter(CharacterController* cc) {
  auto* e = static_cast<ColliderEntry*>(cc->entry_);
  if (!e || !e->object) return;
  e->object->setWorldTransform(Pose(cc->worldCenter(), Quat::identity));
  impl_->world->updateSingleAabb(e->object.get());
  e->stamp = cc->transform()->changeStamp();
}

CollisionFlags PhysicsWorld::MoveCharacter(CharacterController* cc, const Vector3& motion) {
  cc->RefuseTeleport();
  SyncIfNeeded();
  auto* e = static_cast<ColliderEntry*>(cc->entry_);
  if (!e || !e->object || !e->shape) {
    Log::Warning("CharacterController::Move on '", cc->name(),
                 "' while it is not in the physics world; nothing moves");
    return CollisionFlags::None;
  }
  auto* shape = static_cast<btConvexShape*>(e->shape.get());
  btCollisionObject* self = e->object.get();
  const int mask = static_cast<int>(~impl_->ignoreMatrix[e->layer]);
  const float skin = std::max(cc->skinWidth, 0.001f);
  const float cosSlope = std::cos(Mathf::Clamp(cc->slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);
  const float stepOffset = std::max(0.0f, std::min(cc->stepOffset, cc->worldHeight()));
  const Transform* ownRoot = cc->transform();

  struct Hit {
    bool hit = false;
    float distance = 0.0f;
    Vector3 normal{0, 0, 0};
    Vector3 point{0, 0, 0};
  };
  // The normal of the surface a short ray meets, or zero: a capsule resting on an edge gets
  // the edge's rounded normal from the sweep, and only a ray tells a step from a slope.
  auto surfaceNormal = [&](const Vector3& from, const Vector3& to) {
    ClosestRay cb(ToBt(from), ToBt(to), mask, false);
    cb.skip = self;
    impl_->world->rayTest(ToBt(from), ToBt(to), cb);
    if (!cb.hasHit()) return Vec3::zero;
    btVector3 n = cb.m_hitNormalWorld;
    return n.length2() > 0 ? FromBt(n.normalized()) : Vec3::zero;
  };
  auto sweep = [&](const Vector3& from, const Vector3& to) {
    Hit h;
    Vector3 d = to - from;
    float len = Vec3::Magnitude(d);
    if (len < 1e-7f) return h;
    ClosestSweep cb(ToBt(from), ToBt(to), mask, false);
    cb.skip = self;
    cb.ignoreLeaving = true;
    cb.ownRoot = ownRoot;
    impl_->world->convexSweepTest(shape, Pose(from, Quat::identity), Pose(to, Quat::identity), cb,
                                  0.0f);
    if (!cb.hasHit()) return h;
    h.hit = true;
    h.distance = cb.m_closestHitFraction * len;
    btVector3 n = cb.m_hitNormalWorld;
    if (n.length2() > 0) n.normalize();
    h.normal = FromBt(n);
    h.point = FromBt(cb.m_hitPointWorld);
    return h;
  };
  // Moves along `move`, sliding on what it meets. Walls are slid along horizontally so the
  // controller never rides up them; walkable slopes are followed.
  auto slide = [&](Vector3 p, Vector3 move, int& flags, bool horizontal) {
    const Vector3 original = move;
    for (int i = 0; i < 4; ++i) {
      float len = Vec3::Magnitude(move);
      if (len < 1e-6f) break;
      Hit h = sweep(p, p + move);
      if (!h.hit) {
        p += move;
        break;
      }
      const Vector3 dir = move / len;
      const float go = std::max(0.0f, h.distance - skin);
      p += dir * go;
      Vector3 left = dir * (len - go);
      Vector3 n = h.normal;
      if (horizontal && n.y >= cosSlope && n.y < 0.999f) {
        // Walk up it only if a level ray just under the contact meets the same slope; the
        // top edge of a step or wall looks like a slope to the rounded capsule.
        Vector3 across(h.point.x - p.x, 0, h.point.z - p.z);
        if (Vec3::SqrMagnitude(across) > 1e-10f) {
          Vector3 at(p.x, h.point.y - 0.02f, p.z);
          Vector3 real = surfaceNormal(at, at + across * 1.2f + Vec3::Normalize(across) * 0.05f);
          if (real != Vec3::zero) n = real;
        }
      }
      if (horizontal && n.y >= cosSlope) {
        left -= n * Vec3::Dot(left, n);
      } else {
        flags |= n.y < -0.7f ? CollisionFlags::Above : CollisionFlags::Sides;
        Vector3 nh = horizontal ? Vector3(n.x, 0, n.z) : n;
        if (Vec3::SqrMagnitude(nh) < 1e-8f) nh = n;
        nh = Vec3::Normalize(nh);
        left -= nh * Vec3::Dot(left, nh);
        if (horizontal) left.y = 0;
      }
      move = left;
      if (Vec3::Dot(move, original) <= 0) break;
    }
    return p;
  };

  const Vector3 start = cc->worldCenter();
  const Vector3 horizontal(motion.x, 0, motion.z);
  const float vertical = motion.y;
  auto attempt = [&](bool useStep, int& flags, float& groundY) {
    Vector3 p = start;
    float stepped = 0.0f;
    const float up = std::max(0.0f, vertical) + (useStep ? stepOffset : 0.0f);
    if (up > 0.0f) {
      Hit h = sweep(p, p + Vector3(0, up, 0));
      float d = h.hit ? std::max(0.0f, h.distance - skin) : up;
      if (h.hit && vertical > 0) flags |= CollisionFlags::Above;
      p.y += d;
      stepped = useStep ? std::clamp(d - std::max(0.0f, vertical), 0.0f, stepOffset) : 0.0f;
    }
    p = slide(p, horizontal, flags, true);
    const float down = stepped + std::max(0.0f, -vertical);
    // A short probe below finds the floor when standing still, so isGrounded holds.
    const float probe = vertical > 0 ? 0.0f : skin * 2.0f + 0.02f;
    if (down + probe > 0.0f) {
      Hit h = sweep(p, p - Vector3(0, down + probe, 0));
      if (h.hit && h.normal.y < cosSlope - 1e-4f) {
        // Resting on an edge: the ground is what lies just beyond the contact.
        Vector3 out(h.point.x - p.x, 0, h.point.z - p.z);
        out = Vec3::SqrMagnitude(out) > 1e-10f ? Vec3::Normalize(out) * 0.02f : Vec3::zero;
        Vector3 real = surfaceNormal(h.point + out + Vector3(0, 0.05f, 0),
                                     h.point + out - Vector3(0, 0.05f, 0));
        if (real != Vec3::zero) h.normal = real;
      }
      if (h.hit && h.normal.y >= cosSlope - 1e-4f) {
        p.y -= std::max(0.0f, h.distance - skin);
        flags |= CollisionFlags::Below;
        groundY = h.point.y;
      } else if (h.hit && h.distance <= down) {
        float go = std::max(0.0f, h.distance - skin);
        p.y -= go;
        flags |= CollisionFlags::Sides;
        p = slide(p, Vector3(0, -(down - go), 0), flags, false);
      } else {
        p.y -= down;
      }
    }
    return p;
  };

  int flags = CollisionFlags::None;
  Vector3 end = start;
  if (Vec3::Magnitude(motion) >= cc->minMoveDistance) {
    const bool useStep = stepOffset > 0.0f && Vec3::SqrMagnitude(horizontal) > 1e-12f;
    float groundY = -Mathf::Infinity;
    end = attempt(useStep, flags, groundY);
    // The rounded bottom can come to rest on the edge of something taller than a step; what
    // it stands on must be within a step of where the feet were.
    const float feet = start.y - 0.5f * cc->worldHeight();
    // A step that did not end on walkable ground was a climb up something too steep, and no
    // walk rises more than a step plus what the steepest walkable slope allows.
    const float run = Vec3::Magnitude(Vector3(end.x - start.x, 0, end.z - start.z));
    const float maxRise =
        stepOffset + run * std::tan(Mathf::Clamp(cc->slopeLimit, 0.0f, 89.0f) * Mathf::Deg2Rad) +
        std::max(0.0f, vertical) + 1e-3f;
    if (useStep && end.y > start.y + 1e-4f &&
        (!(flags & CollisionFlags::Below) || end.y - start.y > maxRise ||
         groundY > feet + stepOffset + 1e-3f)) {
      flags = CollisionFlags::None;
      end = attempt(false, flags, groundY);
    }
  }
  Transform* t = cc->transform();
  const Vector3 position = t->position() + (end - start);
  t->SetPosition(position);
  cc->ownPosition_ = position;
  cc->ownStamp_ = t->changeStamp();
  const float dt = Time::deltaTime();
  cc->velocity_ = dt > 0.0f ? (end - start) / dt : Vec3::zero;
  cc->collisionFlags = static_cast<CollisionFlags>(flags);
  cc->isGrounded = (flags & CollisionFlags::Below) != 0;
  PlaceCharacter(cc);
  return cc->collisionFlags;
}

// --- queries ---------------------------------------------------------------------------------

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
  const float len2 = Vec3::SqrMagnitude(dir);
  if (!(len2 > 1e-12f) || !(maxDistance > 0.0f)) return out;
  SyncIfNeeded();
  const Vector3 d = dir / std::sqrt(len2);
  const float dist = std::min(maxDistance, kMaxRayLength);
  const btVector3 from = ToBt(origin), to = ToBt(origin + d * dist);
  AllRay cb(layerMask, impl_->HitTriggers(q));
  impl_->world->rayTest(from, to, cb);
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

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& dir,
                              RaycastHit* hit, float maxDistance, int layerMask,
                              QueryTriggerInteraction q) {
  const float len2 = Vec3::SqrMagnitude(dir);
  if (!(len2 > 1e-12f) || !(maxDistance > 0.0f)) return false;
  if (!(radius > 0.0f)) return Raycast(origin, dir, hit, maxDistance, layerMask, q);
  SyncIfNeeded();
  const Vector3 d = dir / std::sqrt(len2);
  const float dist = std::min(maxDistance, kMaxRayLength);
  btSphereShape sphere(radius);
  const btVector3 from = ToBt(origin), to = ToBt(origin + d * dist);
  ClosestSweep cb(from, to, layerMask, impl_->HitTriggers(q));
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
  if (!(radius >= 0.0f)) {
    Log::Warning("Physics::OverlapSphere with radius ", radius, " finds nothing");
    return out;
  }
  SyncIfNeeded();
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(Pose(center, Quat::identity));
  OverlapCollector cb(&probe, layerMask, impl_->HitTriggers(q));
  impl_->world->contactTest(&probe, cb);
  for (auto& [object, child] : cb.found) {
    Collider* c = impl_->ColliderOf(object, child);
    if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    if (firstOnly && !out.empty()) break;
  }
  return out;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Warning("Physics::IgnoreLayerCollision: layers ", a, " and ", b, " must be within 0..31");
    return;
  }
  auto set = [&](int x, int y) {
    if (ignore)
      impl_->ignoreMatrix[x] |= 1u << y;
    else
      impl_->ignoreMatrix[x] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  // Existing pairs were made under the old matrix: everything goes back in afresh.
  for (auto& e : impl_->colliders)
    e->needsRebuild = true;
  for (auto& bd : impl_->bodies)
    bd->needsRebuild = true;
  impl_->dirty = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !impl_->LayersCollide(a, b);
}

void PhysicsWorld::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  if (!a || !b) {
    Log::Warning("Physics::IgnoreCollision needs two colliders");
    return;
  }
  auto& list = impl_->ignoredPairs;
  std::erase_if(list, [&](auto& p) {
    Collider* x = p.first.get();
    Collider* y = p.second.get();
    return !x || !y || (x == a && y == b) || (x == b && y == a);
  });
  if (ignore) list.emplace_back(a, b);
  for (Collider* c : {a, b})
    if (auto* e = static_cast<ColliderEntry*>(c->entry_)) {
      e->needsRebuild = true;
      if (e->body) e->body->needsRebuild = true;
    }
  impl_->dirty = true;
}

void PhysicsWorld::CollectStaticTriangles(std::vector<Vector3>& vertices,
                                          std::vector<int>& triangles, int layerMask) {
  for (auto& up : impl_->colliders) {
    Collider* c = up->c;
    if (c->isTrigger || !c->isActiveAndEnabled()) continue;
    if (!(LayerBit(SafeLayer(c->gameObject())) & layerMask)) continue;
    if (Rigidbody* rb = c->attachedRigidbody(); rb && !rb->isKinematic) continue;
    Transform* t = c->transform();
    if (c->shapeKind() == Collider::ShapeKind::Box) {
      Vector3 corners[8];
      static_cast<BoxCollider*>(c)->WorldCorners(corners);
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
      for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
        if (tri[i] < 0 || tri[i] >= nv || tri[i + 1] < 0 || tri[i + 1] >= nv || tri[i + 2] < 0 ||
            tri[i + 2] >= nv)
          continue;
        triangles.insert(triangles.end(), {base + tri[i], base + tri[i + 1], base + tri[i + 2]});
      }
    }
  }
}

}  // namespace engine
