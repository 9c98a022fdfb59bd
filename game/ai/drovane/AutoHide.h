#pragma once
// Hides its object a fixed time after each showing: short-lived effects such as a muzzle flash.
#include "engine/Engine.h"

namespace DrovaneAI {

class AutoHide : public engine::Behaviour {
  ENGINE_COMPONENT(AutoHide, engine::Behaviour)

 public:
  float _hideTime = 2.0f;
  bool useAutohide = true;  // not consulted

  void OnEnable() override { StartCoroutine(AutoHideInit()); }

 private:
  engine::Routine AutoHideInit();
};

}  // namespace DrovaneAI
