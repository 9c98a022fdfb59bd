#include "game/ai/drovane/Package.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/ai/drovane/TargetID.h"

namespace DrovaneAI {

using namespace engine;

namespace {

// Where along the sweep's axis a shape's box meets it, or a negative value when the swept
// sphere passes the box by. Two rounds of nearest points between a box and a segment are exact
// enough for a detection sweep.
float MeetAlong(const Bounds& b, const Vector3& origin, const Vector3& dir, float distance,
                float radius) {
  Vector3 onAxis = origin + dir * (distance * 0.5f);
  Vector3 onBox = b.ClosestPoint(onAxis);
  for (int round = 0; round < 2; ++round) {
    const float t = std::clamp(Vec3::Dot(onBox - origin, dir), 0.0f, distance);
    onAxis = origin + dir * t;
    onBox = b.ClosestPoint(onAxis);
  }
  if (Vec3::SqrMagnitude(onAxis - onBox) > radius * radius) return -1.0f;
  return std::max(0.0f, Vec3::Dot(onBox - origin, dir));
}

}  // namespace

namespace {

// The targets' shapes as they stand this frame: bounds are worked out once a frame, not once for
// every bot that sweeps. Any target enabled or disabled (destroyed) since, or another frame or
// runtime, builds the list again, so it never holds a target that has gone.
struct TargetShape {
  TargetID* target;
  Collider* collider;
  Bounds bounds;
};

const std::vector<TargetShape>& TargetShapes() {
  static std::vector<TargetShape> shapes;
  static const Runtime* runtime = nullptr;
  static long frame = -1;
  static unsigned version = 0;
  const Runtime* rt = Runtime::CurrentOrNull();
  const long f = Time::frameCount();
  const unsigned v = TargetID::RegistryVersion();
  if (rt == runtime && f == frame && v == version) return shapes;
  runtime = rt;
  frame = f;
  version = v;
  shapes.clear();
  for (TargetID* t : TargetID::Live())
    for (const auto& component : t->gameObject()->components()) {
      auto* c = ComponentAs<Collider>(component.get());
      if (c && c->enabled && !c->isTrigger) shapes.push_back({t, c, c->bounds()});
    }
  return shapes;
}

}  // namespace

void SweepTargets(const Vector3& origin, float radius, const Vector3& direction, float distance,
                  int layerMask, std::vector<SweepHit>& out) {
  out.clear();
  const Vector3 dir = Vec3::Normalize(direction);
  for (const TargetShape& shape : TargetShapes()) {
    // Layers change within a frame (a bot that dies leaves its layer at once).
    GameObject* go = shape.target->gameObject();
    if (!(layerMask & (1 << go->layer)) || go->destroyPending() || shape.collider->destroyPending())
      continue;
    const float along = MeetAlong(shape.bounds, origin, dir, distance, radius);
    if (along >= 0.0f) out.push_back({along, shape.collider, shape.target});
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const SweepHit& a, const SweepHit& b) { return a.along < b.along; });
}

std::vector<Collider*> SphereSweepAll(const Vector3& origin, float radius, const Vector3& direction,
                                      float distance, int layerMask) {
  const Vector3 dir = Vec3::Normalize(direction);
  const Vector3 end = origin + dir * distance;
  // Everything the swept capsule can touch lies in the sphere around it.
  const Vector3 centre = (origin + end) * 0.5f;
  std::vector<std::pair<float, Collider*>> hits;
  for (Collider* c : Physics::OverlapSphere(centre, distance * 0.5f + radius, layerMask,
                                            QueryTriggerInteraction::Ignore)) {
    // Distance from the shape's box to the sweep's axis decides; two rounds of nearest points
    // between a box and a segment are exact enough for a detection sweep.
    const Bounds b = c->bounds();
    Vector3 onAxis = centre;
    Vector3 onBox = b.ClosestPoint(onAxis);
    for (int round = 0; round < 2; ++round) {
      const float t = std::clamp(Vec3::Dot(onBox - origin, dir), 0.0f, distance);
      onAxis = origin + dir * t;
      onBox = b.ClosestPoint(onAxis);
    }
    if (Vec3::Distance(onAxis, onBox) > radius) continue;
    hits.emplace_back(Vec3::Dot(onBox - origin, dir), c);
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Collider*> out;
  out.reserve(hits.size());
  for (auto& h : hits)
    out.push_back(h.second);
  return out;
}

}  // namespace DrovaneAI
