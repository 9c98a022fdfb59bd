#pragma once
// The in-game UI controller: pause, in-game screens, HUD groups and counters.
// (This holds what the session manager talks to; the screens come with the in-game UI work.)
#include "engine/Engine.h"

class GP_UIManagerScript : public engine::Behaviour {
  ENGINE_COMPONENT(GP_UIManagerScript, engine::Behaviour)

 public:
  static constexpr int kExecutionOrder = -500;
  static inline engine::Ref<GP_UIManagerScript> Instance;

  bool isGamePause = false;
  engine::Ref<engine::GameObject> soloVictoryTag;
  int inGameCashShown = 0;

  static void DeclareOperations(engine::OperationBuilder<GP_UIManagerScript>& ops) {
    ops.Add("EnableSoloTag", &GP_UIManagerScript::EnableSoloTag);
  }

  void Awake() override { Instance = this; }
  // The HUD cash display counts up by 500 (display only).
  void AddInGameCashCounter() { inGameCashShown += 500; }
  void EnableSoloTagWithDelay() { Invoke("EnableSoloTag", 2.5f); }
  void EnableSoloTag() {
    if (auto* tag = soloVictoryTag.get()) tag->SetActive(true);
  }
};
