#pragma once
// Keeps the player invincible while the injection is shown.
#include "engine/Engine.h"

class InsulinTHandlerScript : public engine::Behaviour {
  ENGINE_COMPONENT(InsulinTHandlerScript, engine::Behaviour)

 public:
  void OnEnable() override;
  void OnDisable() override;
};
