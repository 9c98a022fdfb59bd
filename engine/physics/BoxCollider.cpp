/*
 * Places the box's eight corners in world space and wraps them in an axis-aligned box, which for a
 * rotated box is larger than the box itself.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

void BoxCollider::WorldCorners(Vector3 out[8]) const {
  const Transform* t = transform();
  const Vector3 h = size * 0.5f;
  for (int i = 0; i < 8; ++i) {
    Vector3 local =
        center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    out[i] = t->TransformPoint(local);
  }
}

Bounds BoxCollider::bounds() const {
  Vector3 c[8];
  WorldCorners(c);
  // Starting from a real corner keeps lo at or below hi even when size is negative.
  Vector3 lo = c[0], hi = c[0];
  for (const Vector3& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Bounds::FromMinMax(lo, hi);
}

}  // namespace engine
