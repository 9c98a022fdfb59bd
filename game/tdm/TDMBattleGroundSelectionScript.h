#pragma once
// The battleground choice before the lobby, and the lobby figure's pose.
#include "engine/Engine.h"

class MMDataPersistenceHolderScript;

class TDMBattleGroundSelectionScript : public engine::Behaviour {
  ENGINE_COMPONENT(TDMBattleGroundSelectionScript, engine::Behaviour)

 public:
  engine::Ref<MMDataPersistenceHolderScript> msh;

  void Awake() override;
  // Stores the battleground and opens the lobby (menu screen 8).
  void OnBtnEnvironmentClick(int envID);
};

class TeamScreenFemaleHandler : public engine::Behaviour {
  ENGINE_COMPONENT(TeamScreenFemaleHandler, engine::Behaviour)

 public:
  static constexpr float kTurnDegrees = -61.34f;
  void OnEnable() override;
};
