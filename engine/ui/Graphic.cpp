/*
 * Combines a graphic's own colour with the state of the canvases and groups above it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Color Graphic::effectiveColor() const {
  Color c = color * tint;
  c.a *= ui::EffectiveAlpha(gameObject());
  return c;
}

// The cheaper enabled checks come first; a zero alpha in colour, tint or a group hides it.
bool Graphic::isVisible() const {
  if (!isActiveAndEnabled()) return false;
  for (const Transform* t = transform(); t; t = t->parent())
    for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
      if (!c->enabled) return false;
  return effectiveColor().a > 0.0f;
}

}  // namespace engine
