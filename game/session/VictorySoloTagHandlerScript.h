#pragma once
// The tag shown first when a solo mission ends (victory, or defeat with isMissionFailed): it
// freezes the game, hides the HUD, and then picks the results screen that follows.
#include <vector>

#include "engine/Engine.h"

namespace engine {
class CanvasGroup;
}

class VictorySoloTagHandlerScript : public engine::Behaviour {
  ENGINE_COMPONENT(VictorySoloTagHandlerScript, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> missionCompleteScreen;   // when the mission's box is untaken
  engine::Ref<engine::GameObject> missionCompleteScreen1;  // otherwise
  engine::Ref<engine::GameObject> tdmScreen;
  engine::Ref<engine::GameObject> resultPanel;
  std::vector<engine::Ref<engine::CanvasGroup>> canvases;
  bool isMissionFailed = false;
  // How long the tag shows before the results (its animation's length), in real time.
  float tagSeconds = 2.0f;

  static void DeclareOperations(engine::OperationBuilder<VictorySoloTagHandlerScript>& ops) {
    ops.Add("TriggerMCScreen", &VictorySoloTagHandlerScript::TriggerMCScreen);
  }

  void OnEnable() override;
  void TriggerMCScreen();

 private:
  engine::Routine ShowThenResults();
};
