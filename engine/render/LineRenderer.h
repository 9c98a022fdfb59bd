#pragma once
// A polyline (tracers, laser sights, grenade arcs) as data for the presenter.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SetterField.h"
#include "engine/math/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"

namespace engine {

class LineRenderer : public Behaviour {
  ENGINE_COMPONENT(LineRenderer, Behaviour)

 public:
  int GetPositionCount() const { return static_cast<int>(positions_.size()); }
  // Negative counts are refused with a log line; new points start at the origin.
  void SetPositionCount(int count);
  SetterField<LineRenderer, int, &LineRenderer::GetPositionCount, &LineRenderer::SetPositionCount>
      positionCount{this};

  float startWidth = 1.0f;
  float endWidth = 1.0f;
  float widthMultiplier = 1.0f;
  Color startColor = Color::white;
  Color endColor = Color::white;
  bool useWorldSpace = true;
  bool loop = false;
  Material material;

  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;
  // Replaces every point; the count becomes the list's size.
  void SetPositions(const std::vector<Vector3>& positions);
  const std::vector<Vector3>& GetPositions() const { return positions_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Vector3> positions_;
};

}  // namespace engine
