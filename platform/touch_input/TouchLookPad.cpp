/*
 * Sums finger movement between frames: each drag adds its step from the last point, and taking the
 * frame scales the sum and empties it.
 */
#include "platform/touch_input/TouchLookPad.h"

#include <cmath>

namespace touch_input {

using engine::Vector2;

void TouchLookPad::PointerDown(const Vector2& screen) {
  if (!isActiveAndEnabled()) return;
  last_ = screen;
  down_ = true;
}

void TouchLookPad::Drag(const Vector2& screen) {
  if (!down_) return;
  AddDelta(screen - last_);
  last_ = screen;
}

// Movement gathered before the lift stays for the next TakeFrame.
void TouchLookPad::PointerUp() {
  down_ = false;
}

void TouchLookPad::AddDelta(const Vector2& pixels) {
  if (!isActiveAndEnabled() || !std::isfinite(pixels.x) || !std::isfinite(pixels.y)) return;
  gathered_ += pixels;
}

Vector2 TouchLookPad::TakeFrame() {
  const Vector2 out = isActiveAndEnabled() ? gathered_ * pixelsToAxis : Vector2(0);
  gathered_ = Vector2(0);
  return out;
}

}  // namespace touch_input
