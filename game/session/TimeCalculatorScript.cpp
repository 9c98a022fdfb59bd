/*
 * Adds each frame's time to a seconds count, shows it cut to whole seconds (12.9 reads as 12), and
 * carries it into minutes.
 */
#include "game/session/TimeCalculatorScript.h"

#include <string>

#include "engine/ui/Text.h"

using namespace engine;

void TimeCalculatorScript::Update() {
  secondsCount += Time::deltaTime();
  if (Text* t = timerText.get())
    t->text = std::to_string(minuteCount) + " : " + std::to_string(static_cast<int>(secondsCount));
  if (secondsCount >= 60.0f) {
    secondsCount = 0.0f;
    minuteCount += 1;
  } else if (minuteCount >= 60) {
    minuteCount = 0;
    hourCount += 1;
  }
}
