#pragma once
// One mission layout: places the player, wakes the enemies after a delay, and switches on the
// objects for "all enemies down".
#include <vector>

#include "engine/Engine.h"

class LevelHandlerScript : public engine::Behaviour {
  ENGINE_COMPONENT(LevelHandlerScript, engine::Behaviour)

 public:
  bool isControllerDisable = false;
  engine::Ref<engine::Transform> fpsPlayerPos;
  bool isEnableOnClear = false;
  std::vector<engine::Ref<engine::GameObject>> objToEnableOnAllKills;
  std::vector<engine::Ref<engine::GameObject>> objDisableOnStart;
  std::vector<engine::Ref<engine::GameObject>> objEnableOnStart;
  bool isOnce = false;
  float enemiesDelay = 4.0f;

  void Start() override;
  void Update() override;

 private:
  engine::Routine WakeEnemies();
};
