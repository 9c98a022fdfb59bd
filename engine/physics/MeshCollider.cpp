#include "engine/physics/MeshCollider.h"

#include <cstring>

#include "engine/core/Transform.h"

namespace engine {

Bounds MeshCollider::bounds() const {
  const Transform* t = transform();
  if (vertices.empty()) return Collider::bounds();
  Vector3 lo = t->TransformPoint(vertices.front()), hi = lo;
  for (const Vector3& v : vertices) {
    Vector3 w = t->TransformPoint(v);
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  return Bounds::FromMinMax(lo, hi);
}

// Sizes, where the data lives, its ends and the edit count: a replaced or resized list shows
// up at once without reading the whole mesh every sync.
Collider::ShapeKey MeshCollider::shapeKey() const {
  ShapeKey k;
  k.v[0] = static_cast<float>(vertices.size());
  k.v[1] = static_cast<float>(triangles.size());
  if (!vertices.empty()) {
    const Vector3& a = vertices.front();
    const Vector3& b = vertices.back();
    k.v[2] = a.x;
    k.v[3] = a.y;
    k.v[4] = a.z;
    k.v[5] = b.x;
    k.v[6] = b.y;
    k.v[7] = b.z;
  }
  std::uint64_t h = version_ * 0x9E3779B97F4A7C15ull;
  h ^= reinterpret_cast<std::uintptr_t>(vertices.data()) + (h << 6) + (h >> 2);
  h ^= reinterpret_cast<std::uintptr_t>(triangles.data()) + (h << 6) + (h >> 2);
  if (!triangles.empty())
    h ^= static_cast<std::uint64_t>(static_cast<unsigned>(triangles.back())) * 31u;
  k.extra = h;
  return k;
}

}  // namespace engine
