#pragma once
// The armory step of the first-visit tutorial: while the tutorial is at its first stage the
// player is led on (Next) rather than back.
#include "engine/Engine.h"

class MMWeaponSelectionTutorialHandler : public engine::Behaviour {
  ENGINE_COMPONENT(MMWeaponSelectionTutorialHandler, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> btnNext;
  engine::Ref<engine::GameObject> btnBack;

  static void DeclareOperations(engine::OperationBuilder<MMWeaponSelectionTutorialHandler>& ops) {
    ops.Add("ChangeSceneIDFOrTutorial",
            &MMWeaponSelectionTutorialHandler::ChangeSceneIDFOrTutorial);
  }

  void OnEnable() override;
  void ChangeSceneIDFOrTutorial();
};
