#pragma once
// Base of everything drawn on a canvas. `color` is what the author chose; a Selectable's
// transition tints it through `tint` without overwriting it.
#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"

namespace engine {

class Graphic : public Behaviour {
  ENGINE_COMPONENT(Graphic, Behaviour)

 public:
  Color color = Color::white;
  bool raycastTarget = true;
  Color tint = Color::white;

  // Colour as drawn: colour times tint, alpha also times the canvas groups' alpha.
  Color effectiveColor() const;
  // Enabled, on an active object, under enabled canvases, and not faded out to nothing.
  bool isVisible() const;
};

}  // namespace engine
