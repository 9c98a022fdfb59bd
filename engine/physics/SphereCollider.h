#pragma once
// A sphere of `radius` around `center`; the radius grows with the largest axis of the scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  ENGINE_COMPONENT(SphereCollider, Collider)

 public:
  Vector3 center{0, 0, 0};
  float radius = 0.5f;

  Bounds bounds() const override;
  ShapeKind shapeKind() const final { return ShapeKind::Sphere; }
  ShapeKey shapeKey() const final {
    return {{center.x, center.y, center.z, radius, 0, 0, 0, 0}, 0};
  }
  Vector3 worldCenter() const;
  float worldRadius() const;
};

}  // namespace engine
