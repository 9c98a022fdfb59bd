#pragma once
// On the body the player leaves behind: hides the touch controls and, three seconds later,
// shows the mission-failed screen.
#include "engine/Engine.h"

class GP_UIManagerScript;

class PlayerDyingHandlerScript : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerDyingHandlerScript, engine::Behaviour)

 public:
  static constexpr float kFailedScreenDelay = 3.0f;
  engine::Ref<GP_UIManagerScript> UIM;

  static void DeclareOperations(engine::OperationBuilder<PlayerDyingHandlerScript>& ops) {
    ops.Add("LevelFailed", &PlayerDyingHandlerScript::LevelFailed);
    ops.Add("HideOtherUI", &PlayerDyingHandlerScript::HideOtherUI);
  }

  void Awake() override;
  void LevelFailed();
  // A button target; the other UI it once hid is gone.
  void HideOtherUI() {}
};
