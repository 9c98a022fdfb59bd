#pragma once
// Trigger volumes that level authors script objects with. Only the player (a collider tagged
// "Player") fires them, and each fires once, except the reset volume, which puts the player
// back at a random spawn point every time.
#include <vector>

#include "engine/Engine.h"

namespace scene_triggers {
inline constexpr const char* kPlayerTag = "Player";
bool IsPlayer(const engine::Collider* other);
}  // namespace scene_triggers

class DisableObjOnTriggerScript : public engine::Behaviour {
  ENGINE_COMPONENT(DisableObjOnTriggerScript, engine::Behaviour)

 public:
  bool isOnce = false;
  void OnTriggerEnter(engine::Collider* other) override;
};

class ObjectEnableOnTriggerScript : public engine::Behaviour {
  ENGINE_COMPONENT(ObjectEnableOnTriggerScript, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::GameObject>> objectToEnable;
  bool toSet = true;
  bool isOnce = false;
  void OnTriggerEnter(engine::Collider* other) override;
};

class TriggerPopUpOnTriggerScript : public engine::Behaviour {
  ENGINE_COMPONENT(TriggerPopUpOnTriggerScript, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::GameObject>> objToEnable, objToDisable;
  bool isOnce = false;
  void OnTriggerEnter(engine::Collider* other) override;
};

class PlayerResetPositionScript : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerResetPositionScript, engine::Behaviour)

 public:
  void OnTriggerEnter(engine::Collider* other) override;
};
