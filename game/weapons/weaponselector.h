#pragma once
// The player's weapon inventory. (The inventory itself arrives with the weapons work; the session
// only asks it to re-equip the primary weapon.)
#include "engine/Engine.h"

class weaponselector : public engine::Behaviour {
  ENGINE_COMPONENT(weaponselector, engine::Behaviour)

 public:
  int equipRequests = 0;
  void EquipPrimaryWeapon() { ++equipRequests; }
};
