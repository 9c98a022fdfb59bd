#pragma once
// The in-game UI controller: pause, in-game screens, HUD groups and counters.
// (This holds what the session manager talks to; the screens come with the in-game UI work.)
#include <vector>

#include "engine/Engine.h"

class GP_UIManagerScript : public engine::Behaviour {
  ENGINE_COMPONENT(GP_UIManagerScript, engine::Behaviour)

 public:
  static constexpr int kExecutionOrder = -500;
  static inline engine::Ref<GP_UIManagerScript> Instance;

  bool isGamePause = false;
  engine::Ref<engine::GameObject> soloVictoryTag;
  int inGameCashShown = 0;
  // The touch-control HUD objects (the dead-player handler fades them out).
  std::vector<engine::Ref<engine::GameObject>> controllerUI;
  bool crouchButtonShowsCrouched = false;
  bool tdmPlayerUIShown = true;
  int lastTriggeredScreen = -1;

  static void DeclareOperations(engine::OperationBuilder<GP_UIManagerScript>& ops) {
    ops.Add("EnableSoloTag", &GP_UIManagerScript::EnableSoloTag);
  }

  void Awake() override { Instance = this; }
  // The HUD cash display counts up by 500 (display only).
  void AddInGameCashCounter() { inGameCashShown += 500; }
  // The crouch button's look follows the player's stance (true = crouched).
  void SetBtnCrouchState(bool crouched) { crouchButtonShowsCrouched = crouched; }
  void ToSetTDMPlayerUI(bool on) { tdmPlayerUIShown = on; }
  // Which in-game screen was asked for last (0 pause, 1 complete, 2 failed); the screens
  // themselves come with the in-game UI.
  void TriggerScreen(int id, float /*delay*/) { lastTriggeredScreen = id; }
  void EnableSoloTagWithDelay() { Invoke("EnableSoloTag", 2.5f); }
  void EnableSoloTag() {
    if (auto* tag = soloVictoryTag.get()) tag->SetActive(true);
  }
};
