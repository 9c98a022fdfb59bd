/*
 * Checks that the button is usable, then flashes it before running listeners.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return false;
  FlashPressed();
  onClick.Invoke();
  return true;
}

}  // namespace engine
