#pragma once
// Marks a team-B bot of a team match, and asks the match for its respawn when it goes.
#include "engine/Engine.h"

class TDM_EnemyController : public engine::Behaviour {
  ENGINE_COMPONENT(TDM_EnemyController, engine::Behaviour)

 public:
  int companionID = 0;  // the bot's index in team B

  void OnDestroy() override;
};
