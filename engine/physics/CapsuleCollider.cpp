/*
 * Derives the capsule's world measures from its local fields and the transform's scale; bounds()
 * combines them with the rotated axis.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

// An out-of-range direction falls back to Y, so the result can safely index a vector.
int CapsuleCollider::axis() const {
  return direction >= 0 && direction <= 2 ? direction : 1;
}

// The larger scale across the axis wins: axis Y, scale (2, 5, 3) and radius 0.5 give 1.5.
float CapsuleCollider::worldRadius() const {
  Vector3 s = glm::abs(transform()->lossyScale());
  int a = axis();
  float across = a == 0 ? std::max(s.y, s.z) : a == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  return std::abs(radius) * across;
}

float CapsuleCollider::worldHeight() const {
  Vector3 s = glm::abs(transform()->lossyScale());
  float along = s[axis()];
  // Never shorter than the two caps, so a low height yields a sphere.
  return std::max(std::abs(height) * along, 2.0f * worldRadius());
}

Bounds CapsuleCollider::bounds() const {
  const Transform* t = transform();
  Vector3 dir(0, 0, 0);
  dir[axis()] = 1.0f;
  dir = t->rotation() * dir;
  const float r = worldRadius();
  const float half = std::max(0.0f, worldHeight() * 0.5f - r);
  const Vector3 c = t->TransformPoint(center);
  const Vector3 a = c + dir * half, b = c - dir * half;
  return Bounds::FromMinMax(glm::min(a, b) - Vector3(r), glm::max(a, b) + Vector3(r));
}

}  // namespace engine
