/*
 * Shows a starting number, then, once StartCounter is called, lowers it by a fixed step after each
 * delay until it reaches zero.
 */
#include "game/setpieces/HeightDropCountDown_Script.h"

#include "engine/ui/Text.h"

using namespace engine;

void HeightDropCountDown_Script::Start() {
  Show(StartValue);
}

void HeightDropCountDown_Script::StartCounter() {
  StartCoroutine(CountDown());
}

void HeightDropCountDown_Script::Show(int value) {
  if (Text* t = HeightTextToShow.get()) t->text = std::to_string(value);
}

Routine HeightDropCountDown_Script::CountDown() {
  co_await WaitForSeconds{DelayBetween};
  while (true) {
    // StartValue is itself the running count; a step that overshoots, such as 3 - 5 = -2, shows 0
    // and ends the routine.
    StartValue -= DecMulti;
    if (StartValue <= 0) {
      // Never below the ground's own reading.
      Show(0);
      co_return;
    }
    Show(StartValue);
    co_await WaitForSeconds{DelayBetween};
  }
}
