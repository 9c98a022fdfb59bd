#pragma once
// A capsule along a local axis (`direction` 0/1/2 = X/Y/Z); `height` includes both caps.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  ENGINE_COMPONENT(CapsuleCollider, Collider)

 public:
  Vector3 center{0, 0, 0};
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;

  Bounds bounds() const override;
  ShapeKind shapeKind() const final { return ShapeKind::Capsule; }
  ShapeKey shapeKey() const final {
    return {{center.x, center.y, center.z, radius, height, static_cast<float>(direction), 0, 0}, 0};
  }
  // Scaled radius and total height along the axis, with bad values made sound.
  float worldRadius() const;
  float worldHeight() const;
  int axis() const;
};

}  // namespace engine
