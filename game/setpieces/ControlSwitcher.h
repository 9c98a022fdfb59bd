#pragma once
// Switches the level between the on-foot shooting controls and driving the vehicle the player
// stands at (CarScriptThings::instance), and back at that vehicle's exit point.
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/UIEvent.h"

class ControlSwitcher : public engine::Behaviour {
  ENGINE_COMPONENT(ControlSwitcher, engine::Behaviour)

 public:
  static inline engine::Ref<ControlSwitcher> instance;

  std::vector<engine::Ref<engine::GameObject>> CarControllerThings;
  engine::UIEvent<> ShootingControllerOnThings, ShootingControllerOffThings;
  engine::Ref<engine::Transform> PlayerHolder;
  bool isCarControllerOn = false;

  static void DeclareOperations(engine::OperationBuilder<ControlSwitcher>& ops) {
    ops.Add("TurnCarControllerOn", &ControlSwitcher::TurnCarControllerOn);
    ops.Add("OutFromCar", &ControlSwitcher::OutFromCar);
  }

  void Awake() override;
  void TurnCarControllerOn(bool Val);
  void OutFromCar();
  void TurnShootingControllerOn(engine::Transform* exitPoint);
  void TurnShootingControllerOff();

 private:
  void CarControls(bool on);
};
