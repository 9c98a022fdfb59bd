#pragma once
// Starts the results count-ups on whichever results screen is present (the victory screen
// first). The screens' entrance animation calls these; without one, the handler runs them
// itself on a short real-time beat once it is shown.
#include "engine/Engine.h"

class SoloResultsScreen;

class SoloMissionCompleteAnimatorEventHandler : public engine::Behaviour {
  ENGINE_COMPONENT(SoloMissionCompleteAnimatorEventHandler, engine::Behaviour)

 public:
  bool runWithoutAnimation = true;
  float beatSeconds = 0.4f;

  static void DeclareOperations(
      engine::OperationBuilder<SoloMissionCompleteAnimatorEventHandler>& ops) {
    ops.Add("AddKillCounter", &SoloMissionCompleteAnimatorEventHandler::AddKillCounter);
    ops.Add("AddHeadshotCounter", &SoloMissionCompleteAnimatorEventHandler::AddHeadshotCounter);
    ops.Add("AddRewardCounter", &SoloMissionCompleteAnimatorEventHandler::AddRewardCounter);
  }

  void OnEnable() override;
  void AddKillCounter();
  void AddHeadshotCounter();
  void AddRewardCounter();

 private:
  SoloResultsScreen* Screen();
  engine::Routine Beats();
};
