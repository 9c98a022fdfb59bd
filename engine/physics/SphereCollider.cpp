/*
 * Places the sphere in world space and derives its bounding cube from that.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Vector3 SphereCollider::worldCenter() const {
  return transform()->TransformPoint(center);
}

float SphereCollider::worldRadius() const {
  Vector3 s = glm::abs(transform()->lossyScale());
  // Scale (1, -3, 2) with radius 0.5 gives 1.5; a mirrored axis counts by its size.
  return std::abs(radius) * std::max({s.x, s.y, s.z});
}

Bounds SphereCollider::bounds() const {
  Bounds b;
  b.center = worldCenter();
  b.size = Vector3(2.0f * worldRadius());
  return b;
}

}  // namespace engine
