#pragma once
// A fading trail behind a moving object (rockets, thrown grenades): the points the object
// passed within the last `time` seconds.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/render/Color.h"

namespace engine {

class TrailRenderer : public Behaviour {
  ENGINE_COMPONENT(TrailRenderer, Behaviour)

 public:
  float time = 5.0f;  // seconds a point stays
  float startWidth = 1.0f;
  float endWidth = 0.0f;
  float minVertexDistance = 0.1f;
  Color startColor = Color::white;
  Color endColor = Color::white.WithAlpha(0.0f);
  bool emitting = true;

  int positionCount() const { return static_cast<int>(points_.size()); }
  Vector3 GetPosition(int index) const;
  void Clear() { points_.clear(); }

  // Drops expired points and records the object's position when it has moved far enough.
  void Sample(double now);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Point {
    Vector3 position;
    double born;
  };
  std::vector<Point> points_;
};

}  // namespace engine
