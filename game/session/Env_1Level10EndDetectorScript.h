#pragma once
// The level-end volume of a laid-out mission: the first time the player walks in, control goes
// to the closing cut-scene; its end asks for the mission-complete screen.
#include <vector>

#include "engine/Engine.h"

namespace engine {
class Animator;
}

class Env_1Level10EndDetectorScript : public engine::Behaviour {
  ENGINE_COMPONENT(Env_1Level10EndDetectorScript, engine::Behaviour)

 public:
  bool isOnce = false;
  engine::Ref<engine::Animator> policeChiefAnimator;
  engine::Ref<engine::GameObject> effect;
  std::vector<engine::Ref<engine::GameObject>> cutSceneData, objToEnable, objToDisable;

  static void DeclareOperations(engine::OperationBuilder<Env_1Level10EndDetectorScript>& ops) {
    ops.Add("TriggerMissionCompleteScreen",
            &Env_1Level10EndDetectorScript::TriggerMissionCompleteScreen);
  }

  void OnTriggerEnter(engine::Collider* other) override;
  void TriggerMissionCompleteScreen();
};
