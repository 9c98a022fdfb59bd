#include "game/ai/drovane/Package.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <algorithm>

namespace DrovaneAI {

using namespace engine;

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
