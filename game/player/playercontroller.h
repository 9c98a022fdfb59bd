#pragma once
// The first-person player. (Movement, damage and death arrive with the player work; the session
// reads and writes its hit points.)
#include "engine/Engine.h"

class playercontroller : public engine::Behaviour {
  ENGINE_COMPONENT(playercontroller, engine::Behaviour)

 public:
  float maxhitpoints = 1000.0f;
  float hitpoints = 1000.0f;
};
