/*
 * Waits out _hideTime after each enabling, then deactivates the whole object.
 */
#include "game/ai/drovane/AutoHide.h"

namespace DrovaneAI {

engine::Routine AutoHide::AutoHideInit() {
  co_await engine::WaitForSeconds{_hideTime};
  gameObject()->SetActive(false);
}

}  // namespace DrovaneAI
