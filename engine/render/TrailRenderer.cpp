/*
 * Records where an object has been as timed points, oldest first, while listed in RenderService,
 * which calls Sample.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderService.h"

namespace engine {

void TrailRenderer::OnEnable() {
  Runtime::Current().Service<RenderService>().trails.Add(this);
}

void TrailRenderer::OnDisable() {
  Runtime::Current().Service<RenderService>().trails.Remove(this);
}

Vector3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vec3::zero;
  return points_[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::Sample(double now) {
  const double life = std::max(0.0f, time);
  // Runs before the emitting check, so a trail that no longer emits still fades out.
  std::erase_if(points_, [&](const Point& p) { return now - p.born > life; });
  if (!emitting) return;
  const Vector3 here = transform()->position();
  // Measured from the last recorded point, so slow movement adds up: at 0.04 per frame and a
  // minimum of 0.1, the third frame records.
  if (points_.empty() ||
      Vec3::Distance(points_.back().position, here) >= std::max(0.0f, minVertexDistance))
    points_.push_back({here, now});
}

}  // namespace engine
