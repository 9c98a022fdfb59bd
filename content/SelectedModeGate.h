#pragma once
// Scene glue: switches its targets on only when the menus chose a given mode, so one gameplay
// scene can hold the episode placement and the laid-out missions of the environment grid side by
// side without either waking in the other's mode.
#include <vector>

#include "engine/Engine.h"
#include "game/GameConstants.h"
#include "game/profile/MMDataPersistenceHolderScript.h"

namespace content {

class SelectedModeGate : public engine::Behaviour {
  ENGINE_COMPONENT(SelectedModeGate, engine::Behaviour)

 public:
  // Early, so the layouts are on before the session and the UI controller wake and look for
  // them.
  static constexpr int kExecutionOrder = game::exec_order::kSelectedModeGate;
  int mode = game::kModeSolo;
  std::vector<engine::Ref<engine::GameObject>> targets;

  void Awake() override {
    if (MMDataPersistenceHolderScript::SelectedModeOf() != mode) return;
    for (auto& go : targets)
      if (go) go->SetActive(true);
  }
};

}  // namespace content
