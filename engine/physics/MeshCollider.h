#pragma once
// A static triangle mesh in the object's local space: three indices into `vertices` per
// triangle. Replacing the vectors is noticed at the next sync; after editing them in place,
// call MarkChanged(). On a non-kinematic rigid body it stays a separate, transform-following
// shape (moving concave meshes do not collide well).
#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
  ENGINE_COMPONENT(MeshCollider, Collider)

 public:
  std::vector<Vector3> vertices;
  std::vector<int> triangles;

  void MarkChanged() { ++version_; }

  Bounds bounds() const override;
  ShapeKind shapeKind() const final { return ShapeKind::Mesh; }
  ShapeKey shapeKey() const override;

 private:
  std::uint64_t version_ = 0;
};

}  // namespace engine
