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
  ShapeKind shapeKind() const override { return ShapeKind::Sphere; }
  ShapeKey shapeKey() const override;
  Vector3 worldCenter() const;
  float worldRadius() const;
};

}  // namespace engine
