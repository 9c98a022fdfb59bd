#pragma once
// Lays its children out side by side (a row of buttons, a stat bar with its number) instead of
// one below the other; they wrap onto a new line when the row is full.
#include "engine/core/Behaviour.h"

namespace engine {

class HorizontalLayoutGroup : public Behaviour {
  ENGINE_COMPONENT(HorizontalLayoutGroup, Behaviour)

 public:
  float spacing = 14.0f;  // pixels between children
};

}  // namespace engine
