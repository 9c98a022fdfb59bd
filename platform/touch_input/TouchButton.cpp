#include "platform/touch_input/TouchButton.h"

#include "engine/ui/Button.h"

namespace touch_input {

void TouchButton::PointerDown() {
  if (!isActiveAndEnabled()) return;  // a hidden button cannot be touched
  // A button greyed out by the game (a consumable cooling down) takes no touch either.
  if (auto* b = GetComponent<engine::Button>(); b && !b->interactable) return;
  held_ = true;
  pressedSinceFrame_ = true;
}

void TouchButton::PointerUp() {
  held_ = false;
}

TouchButton::Frame TouchButton::TakeFrame() {
  Frame f;
  f.held = held_ && isActiveAndEnabled();
  f.tapped = pressedSinceFrame_ && !f.held;
  pressedSinceFrame_ = false;
  if (!isActiveAndEnabled()) held_ = false;
  return f;
}

}  // namespace touch_input
