#pragma once
// The altitude read-out of a drop: counts down from StartValue to "0" and never below.
#include "engine/Engine.h"

namespace engine {
class Text;
}

class HeightDropCountDown_Script : public engine::Behaviour {
  ENGINE_COMPONENT(HeightDropCountDown_Script, engine::Behaviour)

 public:
  int StartValue = 5000;
  float DelayBetween = 0.02f;
  int DecMulti = 5;
  engine::Ref<engine::Text> HeightTextToShow;

  static void DeclareOperations(engine::OperationBuilder<HeightDropCountDown_Script>& ops) {
    ops.Add("StartCounter", &HeightDropCountDown_Script::StartCounter);
  }

  void Start() override;
  void StartCounter();

 private:
  engine::Routine CountDown();
  void Show(int value);
};
