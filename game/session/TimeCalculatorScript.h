#pragma once
// The mission clock on the HUD: minutes and seconds played.
#include "engine/Engine.h"

namespace engine {
class Text;
}

class TimeCalculatorScript : public engine::Behaviour {
  ENGINE_COMPONENT(TimeCalculatorScript, engine::Behaviour)

 public:
  engine::Ref<engine::Text> timerText;
  float secondsCount = 0.0f;
  int minuteCount = 0;
  int hourCount = 0;

  void Update() override;
};
