#pragma once
// A box: `size` in the object's local space around `center`.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  ENGINE_COMPONENT(BoxCollider, Collider)

 public:
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};

  Bounds bounds() const override;
  ShapeKind shapeKind() const final { return ShapeKind::Box; }
  ShapeKey shapeKey() const final {
    return {{center.x, center.y, center.z, size.x, size.y, size.z, 0, 0}, 0};
  }
  // The eight corners in world space (x, y, z bits of the index pick max over min).
  void WorldCorners(Vector3 out[8]) const;
};

}  // namespace engine
