/*
 * Ties scene components to Bullet through entries: a joined Collider or Rigidbody carries a raw
 * entry_ pointer to a record owned by the Impl's vectors, and a null entry_ means it is not
 * joined. Joining, leaving and filter changes edit these records and raise dirty or needsRebuild
 * flags, leaving the building of Bullet objects to a later sync. Velocity, force and sleep calls
 * therefore take one of two paths: straight to the Bullet body when it is usable, or into fields
 * on the component until it is.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <memory>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

// The world's front: its life, the components joining and leaving, the bodies' velocities and
// forces, and which layers and pairs collide. Its Bullet side is split by concern: PhysicsSync
// (shapes, compounds, syncing), PhysicsContacts (the step and its calls), PhysicsQueries, and
// CharacterMover.

namespace engine {

PhysicsWorld::Impl::Impl() {
  world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
  // The Impl is itself the pair filter, so broadphase pairs are decided by its
  // needBroadphaseCollision.
  world->getPairCache()->setOverlapFilterCallback(this);
  world->setGravity(ToBt(Physics::gravity));
  // Sleeping static shapes keep their bounds until they move; the sync bounds what moved.
  world->setForceUpdateAllAabbs(false);
}

// Bullet holds plain pointers to the bodies and objects the entries own, so they leave the world
// first and the world goes before the entry vectors do. Clearing the back pointers leaves a
// component that outlives the world with null instead of a dangling entry.
PhysicsWorld::Impl::~Impl() {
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

// Null for a null or unjoined component, and also for a joined one whose Bullet body has not been
// built yet.
btRigidBody* PhysicsWorld::bulletBody(const Rigidbody* rb) {
  auto* b = rb ? static_cast<BodyEntry*>(rb->entry_) : nullptr;
  return b ? b->body.get() : nullptr;
}
void PhysicsWorld::BodyMoveRequested(Rigidbody* rb) {
  // The transform itself has not changed, so its watch is told by hand; that puts it on the moved
  // list, at most once per pass.
  if (auto* b = static_cast<BodyEntry*>(rb->entry_)) b->node->TransformChanged();
}
void PhysicsWorld::MarkStructureDirty() {
  impl_->structureDirty = true;
}

void PhysicsWorld::AddCollider(Collider* c) {
  if (c->entry_) return;
  auto e = std::make_unique<ColliderEntry>();
  e->c = c;
  e->go = c->gameObject();
  e->t = c->transform();
  e->shapeKind = c->shapeKind();
  e->asCollider = e.get();
  e->scale = e->t->lossyScale();
  e->stamp = e->t->changeStamp();
  // The raw pointer stays good after the entry is moved into the vector below, since only the
  // owning unique_ptr moves.
  c->entry_ = e.get();
  c->world_ = this;
  e->node = impl_->Watch(e->t);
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
  // Sweep memos are keyed by broadphase id, which must be read while the object still has its
  // proxy.
  if (e->object && e->object->getBroadphaseHandle())
    impl_->sweepMemos.erase(e->object->getBroadphaseHandle()->m_uniqueId);
  impl_->Detach(*e);
  impl_->RemoveStandalone(*e);
  // The watch can outlive this entry when the transform carries other colliders or a body, so its
  // list must not keep the pointer.
  std::erase(e->node->colliders, e);
  impl_->Unwatch(e->node);
  // Frees the entry; from here on only c may be used.
  std::erase_if(impl_->colliders,
                [e](const std::unique_ptr<ColliderEntry>& p) { return p.get() == e; });
  impl_->dirty = true;
  impl_->EndPairsOf(c);
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
  if (rb->entry_) return;
  auto b = std::make_unique<BodyEntry>();
  b->rb = rb;
  b->go = rb->gameObject();
  b->t = rb->transform();
  b->asBody = b.get();
  rb->entry_ = b.get();
  rb->world_ = this;
  b->node = impl_->Watch(b->t);
  b->node->body = b.get();
  impl_->bodies.push_back(std::move(b));
  impl_->structureDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
  auto* b = static_cast<BodyEntry*>(rb->entry_);
  if (!b) return;
  impl_->TearDownBody(*b);
  // Former parts of the compound need Bullet objects of their own now, or a place in another body.
  for (ColliderEntry* e : b->children) {
    e->body = nullptr;
    e->needsRebuild = true;
  }
  // A collider can name this body as owner without being in its built compound; its pointer would
  // dangle once the body entry is erased.
  for (auto& e : impl_->colliders)
    if (e->body == b) e->body = nullptr;
  rb->entry_ = nullptr;
  rb->world_ = nullptr;
  b->node->body = nullptr;
  impl_->Unwatch(b->node);
  std::erase_if(impl_->bodies, [b](const std::unique_ptr<BodyEntry>& p) { return p.get() == b; });
  impl_->structureDirty = true;
}

// The component's fields win while there is no Bullet body, or while a dynamic body has a buffered
// velocity Bullet has not received. Otherwise Bullet's value is the current one.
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
    // Setting a velocity does not wake a sleeping Bullet body, which would then stay put.
    b->body->activate(true);
    return;
  }
  // velocityDirty_ covers both vectors, so the first buffered write also saves the one not being
  // set; otherwise a stale field would count as current. With a live body this is reached only
  // when it was just made kinematic and Bullet has not seen that yet.
  if (!rb->velocityDirty_ && live) {
    rb->velocity_ = FromBt(b->body->getLinearVelocity());
    rb->angularVelocity_ = FromBt(b->body->getAngularVelocity());
  }
  (angular ? rb->angularVelocity_ : rb->velocity_) = v;
  rb->velocityDirty_ = true;
}

void PhysicsWorld::AddBodyForce(Rigidbody* rb, const Vector3& v, ForceMode mode, bool torque) {
  if (rb->isKinematic) return;
  // Keeps the divisions below finite for a zero or negative mass.
  const float mass = rb->mass > 0.0f ? rb->mass : 0.001f;
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
    // Bullet divides a central force by mass, so an acceleration is multiplied first: 10 on a mass
    // of 4 becomes a force of 40.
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
        // An angular impulse becomes a spin change through the inverse inertia in world axes,
        // which depends on shape and current rotation.
        dw = FromBt(b->body->getInvInertiaTensorWorld() * ToBt(v));
      } else {
        // With no usable body there is no inertia tensor, so the mass stands in for it.
        dw = v / mass;
      }
    }
    SetBodyVelocity(rb, w + dw, true);
  } else {
    // An impulse of 10 on a mass of 4 adds 2.5 to the velocity; VelocityChange adds v as given.
    Vector3 dv = mode == ForceMode::Impulse ? v / mass : v;
    SetBodyVelocity(rb, BodyVelocity(rb, false) + dv, false);
  }
}

void PhysicsWorld::SetBodySleeping(Rigidbody* rb, bool sleep) {
  // 1 asks for sleep, 2 for waking, 0 for nothing. The request stays on the component unless a
  // dynamic Bullet body can take it now.
  rb->sleepRequest_ = sleep ? 1 : 2;
  auto* b = static_cast<BodyEntry*>(rb->entry_);
  if (b && b->body && !rb->isKinematic) {
    if (sleep) {
      // Without this the body would resume its old motion when woken.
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

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Warning("Physics::IgnoreLayerCollision: layers ", a, " and ", b, " must be within 0..31");
    return;
  }
  // Kept symmetric by setting both rows: for layers 3 and 5, bit 5 of row 3 and bit 3 of row 5.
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
  // Drops the pair in either order, along with pairs whose collider is gone. Ignoring twice thus
  // leaves one record, and ignore = false needs nothing more.
  std::erase_if(list, [&](auto& p) {
    Collider* x = p.first.get();
    Collider* y = p.second.get();
    return !x || !y || (x == a && y == b) || (x == b && y == a);
  });
  if (ignore) list.emplace_back(a, b);
  for (Collider* c : {a, b})
    if (auto* e = static_cast<ColliderEntry*>(c->entry_)) {
      e->needsRebuild = true;
      // A part of a compound collides through its body's Bullet object, so that has to be rebuilt
      // for the pair to be filtered again.
      if (e->body) e->body->needsRebuild = true;
    }
  impl_->dirty = true;
}

}  // namespace engine
