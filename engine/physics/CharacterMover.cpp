// The character controller's move: a capsule swept through the world, sliding along walls,
// following walkable slopes, stepping up what a step allows and settling on the floor.
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

// The thinnest skin kept between the capsule and what it touches, whatever the setting.
constexpr float kMinSkinWidth = 0.001f;
// Sweeps and slides shorter than these are no motion.
constexpr float kMinSweepLength = 1e-7f;
constexpr float kMinSlideLength = 1e-6f;
// A move slides along at most this many surfaces in turn.
constexpr int kSlideIterations = 4;
// Normals at least this upright are level floor: no slope ray is needed.
constexpr float kLevelNormalY = 0.999f;
// The level ray that tells a slope from a step's edge: this far below the contact, reaching
// past it by this share of the way across plus a little.
constexpr float kSlopeRayDrop = 0.02f;
constexpr float kSlopeRayReach = 1.2f;
constexpr float kSlopeRayBeyond = 0.05f;
// Horizontal offsets (squared) below this have no direction.
constexpr float kMinOffsetSqr = 1e-10f;
// A surface facing further down than this is a ceiling.
constexpr float kCeilingNormalY = -0.7f;
// A wall normal with less than this (squared) across is slid along as it is.
constexpr float kMinWallNormalSqr = 1e-8f;
// Below a standing capsule the floor is looked for this much beyond twice the skin.
constexpr float kGroundProbe = 0.02f;
// Slack on the slope limit's cosine, so a slope right at the limit counts as walkable.
constexpr float kSlopeTolerance = 1e-4f;
// Resting on an edge: the floor's ray steps this far out from the contact and spans this much
// above and below it.
constexpr float kEdgeStepOut = 0.02f;
constexpr float kEdgeRayHalf = 0.05f;
// Horizontal motion (squared) below this takes no step.
constexpr float kMinHorizontalSqr = 1e-12f;
// The steepest slope limit the rise check uses (a vertical one would allow any rise).
constexpr float kSteepestRise = 89.0f;
// Slack on how high a step may end, and the rise that counts as having climbed.
constexpr float kRiseTolerance = 1e-3f;
constexpr float kClimbEpsilon = 1e-4f;

// What a character's sweep could meet: every object whose box touches the box of the whole
// path, filtered as the sweep filters. A rigid body is never remembered (Bullet moves it
// without counting a revision), so one in the way means the sweep runs.
struct SweepCandidates : btBroadphaseAabbCallback {
  const btCollisionObject* self = nullptr;
  int mask = 0;
  const Transform* ownRoot = nullptr;
  std::vector<SweepMemo::Seen>* out = nullptr;
  bool rigid = false;
  bool process(const btBroadphaseProxy* proxy) override {
    if (!(proxy->m_collisionFilterGroup & mask) || !proxy->m_collisionFilterMask) return true;
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self || IsTriggerObject(o)) return true;
    if (btRigidBody::upcast(o)) {
      rigid = true;
      return false;
    }
    const WorldObject* w = OwnerOf(o);
    const bool own = w && w->root && w->root->transform()->IsChildOf(ownRoot);
    out->push_back({proxy->m_uniqueId, o->getUpdateRevisionInternal(), own});
    return true;
  }
};

}  // namespace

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
  const float skin = std::max(cc->skinWidth, kMinSkinWidth);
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
  auto& memos = impl_->sweepMemos[self->getBroadphaseHandle()->m_uniqueId];
  int sweeps = 0;
  std::vector<SweepMemo::Seen>& seen = impl_->sweepSeen;
  auto sweep = [&](const Vector3& from, const Vector3& to) {
    Hit h;
    Vector3 d = to - from;
    float len = Vec3::Magnitude(d);
    if (len < kMinSweepLength) return h;
    const btTransform fromPose = Pose(from, Quat::identity), toPose = Pose(to, Quat::identity);
    btVector3 lo0, hi0, lo1, hi1;
    shape->getAabb(fromPose, lo0, hi0);
    shape->getAabb(toPose, lo1, hi1);
    lo0.setMin(lo1);
    hi0.setMax(hi1);
    seen.clear();
    SweepCandidates near;
    near.self = self;
    near.mask = mask;
    near.ownRoot = ownRoot;
    near.out = &seen;
    impl_->world->getBroadphase()->aabbTest(lo0, hi0, near);
    SweepMemo* memo = sweeps < PhysicsWorld::Impl::kSweepMemos ? &memos[sweeps] : nullptr;
    ++sweeps;
    if (memo && memo->valid && !near.rigid && memo->from == fromPose.getOrigin() &&
        memo->to == toPose.getOrigin() && memo->mask == mask && memo->seen == seen) {
      if (!memo->hit) return h;
      h.hit = true;
      h.distance = memo->fraction * len;
      h.normal = FromBt(memo->normal);
      h.point = FromBt(memo->point);
      return h;
    }
    ClosestSweep cb(ToBt(from), ToBt(to), mask, false);
    cb.skip = self;
    cb.ignoreLeaving = true;
    cb.ownRoot = ownRoot;
    impl_->world->convexSweepTest(shape, fromPose, toPose, cb, 0.0f);
    btVector3 n = cb.m_hitNormalWorld;
    if (n.length2() > 0) n.normalize();
    if (memo) {
      memo->valid = !near.rigid;
      memo->from = fromPose.getOrigin();
      memo->to = toPose.getOrigin();
      memo->mask = mask;
      memo->seen.assign(seen.begin(), seen.end());
      memo->hit = cb.hasHit();
      memo->fraction = cb.m_closestHitFraction;
      memo->normal = n;
      memo->point = cb.m_hitPointWorld;
    }
    if (!cb.hasHit()) return h;
    h.hit = true;
    h.distance = cb.m_closestHitFraction * len;
    h.normal = FromBt(n);
    h.point = FromBt(cb.m_hitPointWorld);
    return h;
  };
  // Moves along `move`, sliding on what it meets. Walls are slid along horizontally so the
  // controller never rides up them; walkable slopes are followed.
  auto slide = [&](Vector3 p, Vector3 move, int& flags, bool horizontal) {
    const Vector3 original = move;
    for (int i = 0; i < kSlideIterations; ++i) {
      float len = Vec3::Magnitude(move);
      if (len < kMinSlideLength) break;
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
      if (horizontal && n.y >= cosSlope && n.y < kLevelNormalY) {
        // Walk up it only if a level ray just under the contact meets the same slope; the
        // top edge of a step or wall looks like a slope to the rounded capsule.
        Vector3 across(h.point.x - p.x, 0, h.point.z - p.z);
        if (Vec3::SqrMagnitude(across) > kMinOffsetSqr) {
          Vector3 at(p.x, h.point.y - kSlopeRayDrop, p.z);
          Vector3 real = surfaceNormal(
              at, at + across * kSlopeRayReach + Vec3::Normalize(across) * kSlopeRayBeyond);
          if (real != Vec3::zero) n = real;
        }
      }
      if (horizontal && n.y >= cosSlope) {
        left -= n * Vec3::Dot(left, n);
      } else {
        flags |= n.y < kCeilingNormalY ? CollisionFlags::Above : CollisionFlags::Sides;
        Vector3 nh = horizontal ? Vector3(n.x, 0, n.z) : n;
        if (Vec3::SqrMagnitude(nh) < kMinWallNormalSqr) nh = n;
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
    const float probe = vertical > 0 ? 0.0f : skin * 2.0f + kGroundProbe;
    if (down + probe > 0.0f) {
      Hit h = sweep(p, p - Vector3(0, down + probe, 0));
      if (h.hit && h.normal.y < cosSlope - kSlopeTolerance) {
        // Resting on an edge: the ground is what lies just beyond the contact.
        Vector3 out(h.point.x - p.x, 0, h.point.z - p.z);
        out = Vec3::SqrMagnitude(out) > kMinOffsetSqr ? Vec3::Normalize(out) * kEdgeStepOut
                                                      : Vec3::zero;
        Vector3 real = surfaceNormal(h.point + out + Vector3(0, kEdgeRayHalf, 0),
                                     h.point + out - Vector3(0, kEdgeRayHalf, 0));
        if (real != Vec3::zero) h.normal = real;
      }
      if (h.hit && h.normal.y >= cosSlope - kSlopeTolerance) {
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
    const bool useStep = stepOffset > 0.0f && Vec3::SqrMagnitude(horizontal) > kMinHorizontalSqr;
    float groundY = -Mathf::Infinity;
    end = attempt(useStep, flags, groundY);
    // The rounded bottom can come to rest on the edge of something taller than a step; what
    // it stands on must be within a step of where the feet were.
    const float feet = start.y - 0.5f * cc->worldHeight();
    // A step that did not end on walkable ground was a climb up something too steep, and no
    // walk rises more than a step plus what the steepest walkable slope allows.
    const float run = Vec3::Magnitude(Vector3(end.x - start.x, 0, end.z - start.z));
    const float maxRise =
        stepOffset +
        run * std::tan(Mathf::Clamp(cc->slopeLimit, 0.0f, kSteepestRise) * Mathf::Deg2Rad) +
        std::max(0.0f, vertical) + kRiseTolerance;
    if (useStep && end.y > start.y + kClimbEpsilon &&
        (!(flags & CollisionFlags::Below) || end.y - start.y > maxRise ||
         groundY > feet + stepOffset + kRiseTolerance)) {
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

}  // namespace engine
