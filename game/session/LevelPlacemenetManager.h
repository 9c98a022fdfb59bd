#pragma once
// Switches on the layout of the selected mission in a gameplay scene of laid-out missions, and
// tells when a kill-the-base mission has all its kills.
#include <vector>

#include "engine/Engine.h"
#include "game/GameConstants.h"

class LevelPlacemenetManager : public engine::Behaviour {
  ENGINE_COMPONENT(LevelPlacemenetManager, engine::Behaviour)

 public:
  static constexpr int kExecutionOrder = game::exec_order::kLevelPlacement;
  static inline engine::Ref<LevelPlacemenetManager> Instance;

  std::vector<engine::Ref<engine::GameObject>> levels;
  std::vector<int> EnemiesInLevel;
  std::vector<bool> isKillBAse;
  int SelectedLevelID = 0;
  int enemyInSelectedLevel = 0;
  bool isCompleted = false;

  void Awake() override;
  void Update() override;
  void SetKIllBAseInLevel(int levelID);
};
