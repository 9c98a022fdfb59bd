#pragma once
// A weapon pickup on the ground: the first bot to touch it takes it and is armed.
#include "engine/Engine.h"
#include "game/ai/drovane/Inventrory.h"

namespace DrovaneAI {

class pickablethings : public engine::Behaviour {
  ENGINE_COMPONENT(pickablethings, engine::Behaviour)

 public:
  // Its kind (every kind arms a bot). Not called Type: that name is the engine's type record
  // of every component.
  InventoryType itemType = InventoryType::Guns;

  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace DrovaneAI
