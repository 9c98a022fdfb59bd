#pragma once
// The volume that hands the player the remote detonator, once, and shows what goes with it.
#include <vector>

#include "engine/Engine.h"
#include "game/player/CustomPlayerHandlerScipt.h"

class TriggerWeaponOnCollisionScript : public engine::Behaviour {
  ENGINE_COMPONENT(TriggerWeaponOnCollisionScript, engine::Behaviour)

 public:
  bool isOnce = false;
  engine::Ref<CustomPlayerHandlerScipt> PCW;
  engine::Ref<engine::GameObject> effect;
  std::vector<engine::Ref<engine::GameObject>> objToEnable;
  std::vector<engine::Ref<engine::GameObject>> objToDisable;

  void OnTriggerEnter(engine::Collider* other) override;
};
