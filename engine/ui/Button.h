#pragma once
// A push button: onClick runs when a person (or UIAutomation::Click) presses it.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable {
  ENGINE_COMPONENT(Button, Selectable)

 public:
  UIEvent<> onClick;

  // A press as the player makes it: ignored unless the button is active, enabled and
  // interactable. Returns whether the click happened.
  bool Press();
};

}  // namespace engine
