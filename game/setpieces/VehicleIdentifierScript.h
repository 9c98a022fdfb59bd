#pragma once
// Which kind a vehicle is: a jeep, or else a monster truck.
#include "engine/Engine.h"

class VehicleIdentifierScript : public engine::Behaviour {
  ENGINE_COMPONENT(VehicleIdentifierScript, engine::Behaviour)

 public:
  bool IsJeep = false;
};
