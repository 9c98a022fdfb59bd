#pragma once
// The mode choice: one selected marker per mode, the holder's mode, and objects that stay
// hidden while the choice is on screen.
#include <vector>

#include "engine/Engine.h"

class ModeSelectionScript : public engine::Behaviour {
  ENGINE_COMPONENT(ModeSelectionScript, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::GameObject>> modeIsSelected;
  std::vector<engine::Ref<engine::GameObject>> ObjToDisable;

  static void DeclareOperations(engine::OperationBuilder<ModeSelectionScript>& ops);
  void OnEnable() override;
  void OnDisable() override;
  void OnModeSelectWithID(int modeID);
};
