/*
 * Stores a normalized scroll position and shifts the content to match before listeners run.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  if (std::isnan(p.x) || std::isnan(p.y)) {
    Log::Warning("ScrollRect on '", name(), "': position is not a number; ignored");
    return;
  }
  p = {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)};
  // A locked axis keeps its old value, so a move along it alone ends as no change.
  if (!horizontal) p.x = position_.x;
  if (!vertical) p.y = position_.y;
  if (p == position_) return;
  position_ = p;
  MoveContent();
  onValueChanged.Invoke(position_);
}

void ScrollRect::MoveContent() {
  RectTransform* c = content.get();
  RectTransform* v = viewport.get();
  if (!c || !v) return;
  // Content 1000 high in a 400 viewport hides 600: position 1 gives offset 0, position 0 gives
  // 600. Smaller content hides nothing.
  const Vector2 hidden = glm::max(c->rect().size() - v->rect().size(), Vector2{0, 0});
  // Scrolling right moves the content left; scrolling down (towards 0) moves it up.
  c->anchoredPosition = {-position_.x * hidden.x, (1.0f - position_.y) * hidden.y};
}

}  // namespace engine
