// The physics world's step and what it tells the scene: which pairs the broadphase keeps, the
// contacts of each step turned into trigger and collision calls, and the pairs a leaving
// collider ends.

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

std::pair<std::int64_t, std::int64_t> PairKey(const Collider* a, const Collider* b) {
  std::int64_t x = a->GetInstanceID(), y = b->GetInstanceID();
  return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

// Trigger stays come every step for every touching pair, so the callees are gathered on one
// list the world keeps (a call that leads to another delivery stacks its own callees above and
// takes them off again). They are held as Refs: an earlier call may destroy a later one.
template <class Call>
void Deliver(std::vector<Ref<Behaviour>>& targets, GameObject* go, GameObject* also,
             const Call& call) {
  const std::size_t first = targets.size();
  for (GameObject* g : {go, also == go ? nullptr : also}) {
    if (!g) continue;
    for (const auto& comp : g->components())
      if (Behaviour* b = ComponentAs<Behaviour>(comp.get())) targets.emplace_back(b);
  }
  const std::size_t end = targets.size();
  for (std::size_t i = first; i < end; ++i)
    if (Behaviour* b = targets[i].get(); b && b->isActiveAndEnabled()) call(b);
  targets.resize(first);
}

int PartsRevision(const btCollisionObject* o) {
  const WorldObject* w = OwnerOf(o);
  return w && w->asBody ? w->asBody->partsRevision : 0;
}

// A quiet level's step is mostly triggers resting on the ground (spawn points, pickups, a
// ladder) and soldiers standing in them: those pairs are taken again only when one side has
// moved. Pairs with a dynamic body are taken every step, for the solver.
void QuietNearCallback(btBroadphasePair& pair, btCollisionDispatcher& d,
                       const btDispatcherInfo& info) {
  auto& dispatcher = static_cast<StepDispatcher&>(d);
  const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if ((btRigidBody::upcast(o0) && !o0->isStaticOrKinematicObject()) ||
      (btRigidBody::upcast(o1) && !o1->isStaticOrKinematicObject())) {
    btCollisionDispatcher::defaultNearCallback(pair, d, info);
    return;
  }
  const std::uint64_t key =
      (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pair.m_pProxy0->m_uniqueId)) << 32) |
      static_cast<std::uint32_t>(pair.m_pProxy1->m_uniqueId);
  StepDispatcher::Memo& memo = dispatcher.memos[key];
  memo.pass = dispatcher.pass;
  const int revision0 = o0->getUpdateRevisionInternal(),
            revision1 = o1->getUpdateRevisionInternal();
  const int parts0 = PartsRevision(o0), parts1 = PartsRevision(o1);
  if (pair.m_algorithm && memo.algorithm == pair.m_algorithm && memo.revision0 == revision0 &&
      memo.revision1 == revision1 && memo.parts0 == parts0 && memo.parts1 == parts1)
    return;
  btCollisionDispatcher::defaultNearCallback(pair, d, info);
  // Taken before the call, as the call left the objects: it changes neither side.
  memo.algorithm = pair.m_algorithm;
  memo.revision0 = revision0;
  memo.revision1 = revision1;
  memo.parts0 = parts0;
  memo.parts1 = parts1;
}

// How many steps pass between sweeps of the memos of pairs that ended.
constexpr long kMemoSweepSteps = 256;

}  // namespace

StepDispatcher::StepDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
  setNearCallback(&QuietNearCallback);
}

void StepDispatcher::BeginStep() {
  ++pass;
  if (pass % kMemoSweepSteps == 0)
    std::erase_if(memos, [this](const auto& kv) { return kv.second.pass < pass - 1; });
}

bool PhysicsWorld::Impl::PairIgnored(const WorldObject* a, const WorldObject* b) const {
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
bool PhysicsWorld::Impl::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                 btBroadphaseProxy* p1) const {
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

Collider* PhysicsWorld::Impl::ColliderOf(const btCollisionObject* o, int childIndex) const {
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

Vector3 PhysicsWorld::Impl::VelocityOf(const btCollisionObject* o) const {
  WorldObject* w = OwnerOf(o);
  if (w && w->asBody) return w->asBody->preStepVelocity;
  if (w && w->asCollider && w->asCollider->c->shapeKind() == Collider::ShapeKind::Character)
    return static_cast<CharacterController*>(w->asCollider->c)->velocity();
  return Vec3::zero;
}

void PhysicsWorld::Impl::Step(float dt) {
  world->setGravity(ToBt(Physics::gravity));
  stepping = true;
  Sync();
  stepping = false;
  for (auto& b : bodies)
    b->preStepVelocity = b->body ? FromBt(b->body->getLinearVelocity()) : Vec3::zero;
  dispatcher.BeginStep();
  world->stepSimulation(dt, 0, dt);
  ++steps;
  for (auto& up : bodies) {
    BodyEntry& b = *up;
    if (!b.body || b.rb->isKinematic || !b.body->isActive()) continue;
    const btTransform& pose = b.body->getWorldTransform();
    Transform* t = b.t;
    t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    b.writtenStamp = t->changeStamp();
  }
  // The list keeps its room from step to step; it is emptied after delivery so that it holds
  // no colliders alive in between.
  stepEvents.clear();
  CollectContacts(stepEvents);
  DeliverEvents(stepEvents);
  stepEvents.clear();
}

void PhysicsWorld::Impl::CollectContacts(std::vector<PendingEvent>& events) {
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
}

GameObject* PhysicsWorld::Impl::BodyObjectBesides(Collider* c) {
  Rigidbody* rb = c->attachedRigidbody();
  return rb && rb->gameObject() != c->gameObject() ? rb->gameObject() : nullptr;
}

void PhysicsWorld::Impl::DeliverEvents(const std::vector<PendingEvent>& events) {
  for (const PendingEvent& ev : events) {
    Collider* a = ev.a.get();
    Collider* b = ev.b.get();
    if (!a || !b) continue;
    // An earlier call may have ended the pair (a collider disabled in OnTriggerEnter).
    const bool live = pairs.count(ev.key) != 0;
    if (ev.kind != EventKind::TriggerExit && !live) continue;
    // The first side's calls may remove either collider, or end the pair: then the second
    // side is not told, except of an exit, which it hears whatever became of the pair.
    const bool needsPair = ev.kind == EventKind::TriggerEnter || ev.kind == EventKind::TriggerStay;
    const auto bothSides = [&](const auto& call) {
      Deliver(deliverTargets, a->gameObject(), BodyObjectBesides(a),
              [&](Behaviour* x) { call(x, b, ev.toA); });
      if (ev.b.get() && ev.a.get() && (!needsPair || pairs.count(ev.key)))
        Deliver(deliverTargets, b->gameObject(), BodyObjectBesides(b),
                [&](Behaviour* x) { call(x, a, ev.toB); });
    };
    switch (ev.kind) {
      case EventKind::TriggerEnter:
        bothSides(
            [](Behaviour* x, Collider* other, const Collision&) { x->OnTriggerEnter(other); });
        break;
      case EventKind::TriggerStay:
        bothSides([](Behaviour* x, Collider* other, const Collision&) { x->OnTriggerStay(other); });
        break;
      case EventKind::TriggerExit:
        bothSides([](Behaviour* x, Collider* other, const Collision&) { x->OnTriggerExit(other); });
        break;
      case EventKind::Collision:
        bothSides([](Behaviour* x, Collider*, const Collision& c) { x->OnCollisionEnter(c); });
        break;
    }
  }
}

// Ends every pair of a collider that leaves, telling the one that stays.
void PhysicsWorld::Impl::EndPairsOf(Collider* gone) {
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
    Deliver(deliverTargets, other->gameObject(), BodyObjectBesides(other),
            [&](Behaviour* x) { x->OnTriggerExit(gone); });
  }
}

}  // namespace engine
