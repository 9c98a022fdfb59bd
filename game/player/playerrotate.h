#pragma once
// The player's look rotator. (Look input arrives with the player work; the sensitivity is what
// the session and the settings set.)
#include "engine/Engine.h"

class playerrotate : public engine::Behaviour {
  ENGINE_COMPONENT(playerrotate, engine::Behaviour)

 public:
  float normalSens = 2.6f;
};
