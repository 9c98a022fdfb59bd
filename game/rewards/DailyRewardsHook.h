#pragma once
// What the daily calendar package calls when the player claims a day (numbered from 1): shows
// the claim panel with that day's reward model and credits the day's coins and weapon.
#include <vector>

#include "engine/Engine.h"

class DailyRewardsHook : public engine::Behaviour {
  ENGINE_COMPONENT(DailyRewardsHook, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> claimPanel;
  std::vector<engine::Ref<engine::GameObject>> rewardModels;  // one per day
  // The menu whose coin count-up ("AddRewardAmount_2") credits the coins; without one they go
  // straight into the store.
  engine::Ref<engine::Component> mainMenu;

  static void DeclareOperations(engine::OperationBuilder<DailyRewardsHook>& ops) {
    ops.Add("OnDayClaimed", &DailyRewardsHook::OnDayClaimed);
  }

  void OnDayClaimed(int day);
  // Credits the reward of day index `d` (0-based); an index without a row grants nothing.
  void Grant(int d);
};
