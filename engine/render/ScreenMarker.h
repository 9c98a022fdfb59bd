#pragma once
// A point of the level a presenter marks on top of the picture (a navigation marker): where it
// is as a share of the view (x right, y up, 0..1 on screen) and how far from the player.
#include "engine/math/Math.h"

namespace engine {

struct ScreenMarker {
  Vector2 viewport{0, 0};
  float distance = 0.0f;  // metres
};

}  // namespace engine
