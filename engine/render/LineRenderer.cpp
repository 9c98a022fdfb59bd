/*
 * Keeps a polyline's points and lists the component in RenderService between OnEnable and
 * OnDisable. Bad counts and indices are logged and never reach the vector.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderService.h"

namespace engine {

void LineRenderer::OnEnable() {
  Runtime::Current().Service<RenderService>().lines.Add(this);
}

void LineRenderer::OnDisable() {
  Runtime::Current().Service<RenderService>().lines.Remove(this);
}

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) {
    Log::Warning("LineRenderer: position count ", count, " is negative; using 0");
    count = 0;
  }
  // Existing points keep their values when the list grows; shrinking drops them from the end.
  // Going from 2 to 4 adds two points at the origin.
  positions_.resize(static_cast<std::size_t>(count), Vec3::zero);
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  // With no points every index is refused, and the logged range reads 0..-1.
  if (index < 0 || index >= GetPositionCount()) {
    Log::Warning("LineRenderer: SetPosition(", index, ") outside 0..", GetPositionCount() - 1,
                 "; ignored");
    return;
  }
  positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= GetPositionCount()) {
    Log::Warning("LineRenderer: GetPosition(", index, ") outside 0..", GetPositionCount() - 1,
                 "; reading the origin");
    return Vec3::zero;
  }
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) {
  // A copy, so later changes to the caller's list do not move the line.
  positions_ = positions;
}

}  // namespace engine
