#pragma once
// Scene glue for a hold button: forwards a virtual button's press and release while the hold
// button shows (a hold-to-collect item's button takes them as its finger down and up).
#include <functional>
#include <string>

#include "engine/Engine.h"

namespace content {

class HoldButtonRelay : public engine::Behaviour {
  ENGINE_COMPONENT(HoldButtonRelay, engine::Behaviour)

 public:
  std::string button = "PickUp";
  std::function<void(bool)> onHold;

  void Update() override {
    if (!onHold) return;
    if (engine::Input::GetButtonDown(button)) onHold(true);
    if (engine::Input::GetButtonUp(button)) onHold(false);
  }
};

}  // namespace content
