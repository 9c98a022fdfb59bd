// The physics world's mirror of the scene: the Bullet shape of each collider, the compounds of
// rigid bodies and the objects standing alone, and the syncs that bring them up to date with
// what moved (only what moved before a query; every field before a step).
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

// Bullet damping multiplies velocity by (1 - d)^dt; the engine's drag divides it by
// (1 + drag * dt) each step. This is the d that gives the same step.
float DragToDamping(float drag, float dt) {
  if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
  float keep = 1.0f / (1.0f + drag * dt);
  return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

// The shape key without a virtual call for the kinds whose key is known here.
[[gnu::always_inline]] inline Collider::ShapeKey KeyOf(const ColliderEntry& e) {
  switch (e.shapeKind) {
    case Collider::ShapeKind::Box:
      return static_cast<const BoxCollider*>(e.c)->shapeKey();
    case Collider::ShapeKind::Sphere:
      return static_cast<const SphereCollider*>(e.c)->shapeKey();
    case Collider::ShapeKind::Capsule:
      return static_cast<const CapsuleCollider*>(e.c)->shapeKey();
    case Collider::ShapeKind::Character:
      return static_cast<const CharacterController*>(e.c)->shapeKey();
    default:
      return e.c->shapeKey();
  }
}

// The entries, their colliders, objects and transforms lie all over the heap: the step's sync
// fetches what it will read a few entries ahead.
void PrefetchEntry(const void* entry) {
  const char* p = static_cast<const char*>(entry);
  __builtin_prefetch(p);
  __builtin_prefetch(p + 64);
  __builtin_prefetch(p + 128);
}

void PrefetchFields(const ColliderEntry& e) {
  __builtin_prefetch(&e.c->isTrigger);
  __builtin_prefetch(&e.go->layer);
  __builtin_prefetch(&e.node->queuedIn);
}

void PrefetchFields(const BodyEntry& b) {
  __builtin_prefetch(&b.rb->isKinematic);
  __builtin_prefetch(&b.go->layer);
  __builtin_prefetch(&b.node->queuedIn);
}

// Visits the entries in order, fetching what their syncs read: each entry `ahead` places ahead,
// what it leads to half as far ahead, and a queued one's transform a quarter as far.
template <class Entry, class Visit>
void VisitAhead(const std::vector<std::unique_ptr<Entry>>& list, std::size_t ahead,
                const Visit& visit) {
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + ahead < count) PrefetchEntry(list[i + ahead].get());
    if (i + ahead / 2 < count) PrefetchFields(*list[i + ahead / 2]);
    if (const std::size_t j = i + ahead / 4; j < count && list[j]->node->Queued())
      list[j]->t->PrefetchMarked();
    visit(*list[i]);
  }
}

// The plain fields the step picks up, unchanged since the collider was last built.
[[gnu::always_inline]] inline bool PolledSame(const ColliderEntry& e) {
  return e.c->isTrigger == e.triggerSeen && SafeLayer(e.go) == e.layerSeen && KeyOf(e) == e.key;
}

}  // namespace

// What a compound part's place in its body depends on besides the body's pose: the local
// values from the part up to the body, and every scale from the body up. Sums of growing
// counters, so any change of one shows. The scales from the body up are the same for all its
// parts and cannot change within one sync, so the body sums them once a sync.
std::uint64_t PhysicsWorld::Impl::ChainStamp(ColliderEntry& e) {
  BodyEntry& b = *e.body;
  std::uint64_t sum = 0;
  const Transform* t = e.t;
  for (; t && t != b.t; t = t->parent())
    sum += t->localStamp();
  if (!t) return sum;
  if (b.upperChainPass != syncPass) {
    b.upperChainPass = syncPass;
    b.upperChain = 0;
    for (; t; t = t->parent())
      b.upperChain += t->scaleStamp();
  }
  return sum + b.upperChain;
}

WatchNode* PhysicsWorld::Impl::Watch(Transform* t) {
  auto& node = nodes[t];
  if (!node) {
    node = std::make_unique<WatchNode>();
    node->t = t;
    node->moved = &moved;
    node->pass = &syncPass;
    t->SetWatch(node.get());
  }
  return node.get();
}

void PhysicsWorld::Impl::Unwatch(WatchNode* node) {
  if (!node || !node->colliders.empty() || node->body) return;
  if (node->Queued()) {
    std::erase(moved, node);
    std::erase(draining, node);
  }
  node->t->SetWatch(nullptr);
  nodes.erase(node->t);
}

Vector3 PhysicsWorld::Impl::ColliderPosition(const ColliderEntry& e) const {
  Collider* c = e.c;
  Transform* t = e.t;
  switch (e.shapeKind) {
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

btTransform PhysicsWorld::Impl::ColliderPose(const ColliderEntry& e) const {
  if (e.shapeKind == Collider::ShapeKind::Character)
    return Pose(ColliderPosition(e), Quat::identity);
  return Pose(ColliderPosition(e), e.t->rotation());
}

std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::MakeShape(ColliderEntry& e) {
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

BodyEntry* PhysicsWorld::Impl::FindOwnerBody(Collider* c) const {
  auto kind = c->shapeKind();
  if (c->isTrigger || kind == Collider::ShapeKind::Mesh || kind == Collider::ShapeKind::Character ||
      kind == Collider::ShapeKind::None)
    return nullptr;
  for (Transform* t = c->transform(); t; t = t->parent())
    if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->entry_)
      return static_cast<BodyEntry*>(rb->entry_);
  return nullptr;
}

void PhysicsWorld::Impl::RemoveStandalone(ColliderEntry& e) {
  if (e.object) {
    world->removeCollisionObject(e.object.get());
    e.object.reset();
  }
}

// Takes the body out of Bullet (keeping its velocity on the component) so that its
// compound can be rebuilt safely.
void PhysicsWorld::Impl::TearDownBody(BodyEntry& b) {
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

void PhysicsWorld::Impl::Detach(ColliderEntry& e) {
  if (!e.body) return;
  TearDownBody(*e.body);
  std::erase(e.body->children, &e);
  e.body = nullptr;
  e.needsRebuild = true;
}

void PhysicsWorld::Impl::ResolveOwner(ColliderEntry& e) {
  BodyEntry* owner = FindOwnerBody(e.c);
  e.parent = e.t->parent();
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

void PhysicsWorld::Impl::RebuildCollider(ColliderEntry& e) {
  if (e.body) TearDownBody(*e.body);
  RemoveStandalone(e);
  e.shape = MakeShape(e);
  e.key = KeyOf(e);
  CheckLayer(e.go);
  e.layerSeen = SafeLayer(e.go);
  e.triggerSeen = e.c->isTrigger;
  e.needsRebuild = false;
  e.layer = e.layerSeen;
  e.trigger = e.c->isTrigger && e.shapeKind != Collider::ShapeKind::Character;
  if (e.body || !e.shape) return;

  Rigidbody* attached = e.c->attachedRigidbody();
  if (e.shapeKind == Collider::ShapeKind::Character) {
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
  // Triggers and moving shapes must stay awake for their pairs to be processed. Solid static
  // shapes sleep, as Bullet's own static bodies do: the step then leaves their bounds alone,
  // and a move of one is bounded by its sync.
  if (e.trigger || e.kind != Kind::Static)
    obj->setActivationState(DISABLE_DEACTIVATION);
  else
    obj->setActivationState(ISLAND_SLEEPING);
  obj->setUserPointer(static_cast<WorldObject*>(&e));
  world->addCollisionObject(obj.get(), LayerBit(e.layer), -1);
  e.object = std::move(obj);
}

btTransform PhysicsWorld::Impl::BodyPose(const BodyEntry& b) const {
  Transform* t = b.t;
  return Pose(t->position(), t->rotation());
}

void PhysicsWorld::Impl::RebuildBody(BodyEntry& b) {
  TearDownBody(b);
  ++b.partsRevision;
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
    e->chainStamp = ChainStamp(*e);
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
  b.writtenStamp = b.t->changeStamp();
  b.needsRebuild = false;
}

void PhysicsWorld::Impl::ApplyBodyProperties(BodyEntry& b) {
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

// Brings one collider up to date. `poll` also compares the plain shape fields, the layer and
// the trigger flag, which only a step (or an explicit sync) picks up.
inline void PhysicsWorld::Impl::SyncCollider(ColliderEntry& e, bool poll) {
  if (e.shapeKind == Collider::ShapeKind::Character)
    static_cast<CharacterController*>(e.c)->RefuseTeleport();
  Transform* t = e.t;
  bool transformMoved = t->changeStamp() != e.stamp;
  // A part carried by its body's move (a soldier's limbs as it walks) keeps its place in the
  // compound: the body's own sync moves it, with nothing to work out here.
  std::uint64_t chain = 0;
  const bool inCompound = e.body && e.body->compound && !e.body->needsRebuild && !e.needsRebuild;
  if (transformMoved && inCompound && t->parent() == e.parent) {
    chain = ChainStamp(e);
    if (chain == e.chainStamp) transformMoved = false;
  }
  if (!transformMoved && !e.needsRebuild && (!poll || PolledSame(e))) {
    e.stamp = t->changeStamp();
    return;
  }
  SyncChangedCollider(e, poll, transformMoved, chain);
}

void PhysicsWorld::Impl::SyncChangedCollider(ColliderEntry& e, bool poll, bool transformMoved,
                                             std::uint64_t chain) {
  Collider* c = e.c;
  Transform* t = e.t;
  if (transformMoved) {
    if (t->parent() != e.parent) ResolveOwner(e);
    Vector3 scale = t->lossyScale();
    if (scale != e.scale) {
      e.scale = scale;
      e.needsRebuild = true;
    }
  }
  if (poll && !e.needsRebuild && !PolledSame(e)) {
    // A trigger flag change moves the collider in or out of its body's compound.
    if (c->isTrigger != e.triggerSeen) ResolveOwner(e);
    e.needsRebuild = true;
  }
  if (e.needsRebuild) {
    RebuildCollider(e);
  } else if (transformMoved) {
    if (e.object) {
      e.object->setWorldTransform(ColliderPose(e));
      UpdateBounds(e.object.get());
    } else if (e.body && e.body->compound && !e.body->needsRebuild) {
      e.chainStamp = chain ? chain : ChainStamp(e);
      btTransform local = BodyPose(*e.body).inverse() * ColliderPose(e);
      if (!(local.getOrigin() - e.localInBody.getOrigin()).fuzzyZero() ||
          std::abs(std::abs(local.getRotation().dot(e.localInBody.getRotation())) - 1.0f) > 1e-6f) {
        auto it = std::find(e.body->children.begin(), e.body->children.end(), &e);
        if (it != e.body->children.end()) {
          e.localInBody = local;
          e.body->compound->updateChildTransform(static_cast<int>(it - e.body->children.begin()),
                                                 local, true);
          ++e.body->partsRevision;
          if (e.body->body) UpdateBounds(e.body->body.get());
        }
      }
    }
  }
  e.stamp = t->changeStamp();
}

// Brings one body's pose up to date; `full` also applies its properties, velocities, forces
// and sleep requests, which matter only to the step.
void PhysicsWorld::Impl::SyncBody(BodyEntry& b, bool full) {
  Rigidbody* rb = b.rb;
  if (full && !b.needsRebuild &&
      (rb->isKinematic != b.kinematicSeen || SafeLayer(b.go) != b.layerSeen))
    b.needsRebuild = true;
  if (b.needsRebuild) RebuildBody(b);
  btRigidBody* body = b.body.get();
  Transform* t = b.t;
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
    UpdateBounds(body);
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

void PhysicsWorld::Impl::UpdateBounds(btCollisionObject* o) {
  // The step's collision pass bounds every awake object itself, just after this sync.
  if (stepping && o->isActive()) return;
  world->updateSingleAabb(o);
}

// A transform untouched since the entry's last sync: not on the moved list when this sync
// began, and not put back on it since.
bool PhysicsWorld::Impl::Settled(const ColliderEntry& e) const {
  if (e.needsRebuild || e.shapeKind == Collider::ShapeKind::Character || e.node->Queued())
    return false;
  return PolledSame(e);
}

// Dynamic bodies take their properties every step; a kinematic one has only its flag, its
// layer and a requested move to look at.
bool PhysicsWorld::Impl::Settled(const BodyEntry& b) const {
  if (b.needsRebuild || !b.kinematicSeen || b.node->Queued()) return false;
  const Rigidbody* rb = b.rb;
  return rb->isKinematic && !rb->hasMove_ && !rb->hasMoveRotation_ && rb->sleepRequest_ == 0 &&
         SafeLayer(b.go) == b.layerSeen;
}

// Everything, as the step needs it, in the order of registration. Whatever is neither on the
// moved list nor changed in its plain fields is passed over, which is what syncing it would
// come to.
void PhysicsWorld::Impl::Sync() {
  if (structureDirty) {
    structureDirty = false;
    for (auto& e : colliders)
      ResolveOwner(*e);
  }
  ++syncPass;
  draining.swap(moved);
  VisitAhead(colliders, 8, [this](ColliderEntry& e) {
    if (!Settled(e)) SyncCollider(e, true);
  });
  VisitAhead(bodies, 4, [this](BodyEntry& b) {
    if (!Settled(b)) SyncBody(b, true);
  });
  draining.clear();
  dirty = false;
}

// Only what moved since the last sync, as queries need it. Syncing can move or rebuild
// more (a controller refusing a teleport, a body torn down for its compound): those come
// back on the list and are taken in the next round.
void PhysicsWorld::Impl::SyncMoved() {
  for (int round = 0; round < 4 && !moved.empty(); ++round) {
    ++syncPass;
    draining.swap(moved);
    for (WatchNode* node : draining) {
      for (ColliderEntry* e : node->colliders)
        SyncCollider(*e, false);
      if (node->body) SyncBody(*node->body, false);
    }
    draining.clear();
  }
}

void PhysicsWorld::Impl::SyncIfNeeded() {
  if (dirty || structureDirty)
    Sync();
  else if (!moved.empty())
    SyncMoved();
}

}  // namespace engine
