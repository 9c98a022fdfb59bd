#pragma once
// The start of a team match: the player at a team A point, then the companions and the team B
// bots brought in one by one from 3 s on, each at a random point of its side.
#include <vector>

#include "engine/Engine.h"

class TDMGamePlayHnadlerScript : public engine::Behaviour {
  ENGINE_COMPONENT(TDMGamePlayHnadlerScript, engine::Behaviour)

 public:
  static constexpr float kFirstSpawnDelay = 3.0f;
  static constexpr float kSpawnInterval = 0.35f;

  std::vector<engine::Ref<engine::Transform>> teamAPlayerPos, teamBPlayerPos;
  std::vector<engine::Prefab> playerCompanion;
  std::vector<engine::Prefab> teamBCompanion;
  int companionTeamA = 0;
  int teamBBots = 0;
  std::vector<engine::Ref<engine::GameObject>> objDisableOnStart, objEnableOnStart;

  void Start() override;

 private:
  engine::Routine SpawnTeams();
  engine::GameObject* SpawnAt(const engine::Prefab& prefab,
                              const std::vector<engine::Ref<engine::Transform>>& points);
};
