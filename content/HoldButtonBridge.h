#pragma once
// Scene glue for a hold-to-collect item: the presses and releases of a virtual button reach the
// item while the object this sits on is shown (put it on the hold button, and the button works
// only while it shows).
#include <string>

#include "engine/Engine.h"
#include "game/player/PlayerPickUpItemScript.h"

namespace content {

class HoldButtonBridge : public engine::Behaviour {
  ENGINE_COMPONENT(HoldButtonBridge, engine::Behaviour)

 public:
  std::string button;
  engine::Ref<PlayerPickUpItemScript> item;

  void Update() override {
    PlayerPickUpItemScript* target = item.get();
    if (!target) return;
    if (engine::Input::GetButtonDown(button)) target->OnButtonDown();
    if (engine::Input::GetButtonUp(button)) target->OnButtonUp();
  }
};

}  // namespace content
