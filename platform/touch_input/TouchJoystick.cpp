/*
 * Measures a drag from the point where the finger landed and keeps it as a deflection; drags
 * without a press are ignored.
 */
#include "platform/touch_input/TouchJoystick.h"

#include <cmath>

namespace touch_input {

using engine::Vector2;

void TouchJoystick::PointerDown(const Vector2& screen) {
  if (!isActiveAndEnabled()) return;
  origin_ = screen;
  down_ = true;
  value_ = Vector2(0);
}

void TouchJoystick::Drag(const Vector2& screen) {
  if (!down_) return;
  // Negated so that a NaN radius is caught too.
  if (!(radius > 0.0f)) {
    engine::Log::Warning("TouchJoystick '", name(), "': radius ", radius, " is not usable");
    radius = 120.0f;
  }
  SetValue((screen - origin_) / radius);
}

void TouchJoystick::PointerUp() {
  down_ = false;
  value_ = Vector2(0);
}

void TouchJoystick::SetValue(const Vector2& v) {
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
    value_ = Vector2(0);
    return;
  }
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  // Shortening keeps the direction: with radius 120, a 240-pixel drag gives length 1, a 60-pixel
  // drag 0.5.
  value_ = length > 1.0f ? v / length : v;
}

}  // namespace touch_input
