#pragma once
// What the victory and defeat results screens share: the mission's kills and headshots, the
// coins they pay, and the three real-time count-ups.
#include <vector>

#include "engine/Engine.h"

namespace engine {
class Text;
}
class MMDataPersistenceHolderScript;

class SoloResultsScreen : public engine::Behaviour {
  ENGINE_COMPONENT(SoloResultsScreen, engine::Behaviour)

 public:
  engine::Ref<engine::Text> headshotTM, totalKillTM, achievedCoinsTM;
  int killMultiplier = 400;
  int headshotMultiplier = 600;
  int RewardedAmount = 0;
  int tKIlls = 0;
  int tHeadshot = 0;
  engine::Ref<MMDataPersistenceHolderScript> mmData;
  engine::Ref<engine::GameObject> btnRewarded;

  static void DeclareOperations(engine::OperationBuilder<SoloResultsScreen>& ops) {
    ops.Add("AddKills", &SoloResultsScreen::AddKills);
    ops.Add("AddHeadshot", &SoloResultsScreen::AddHeadshot);
    ops.Add("AddReward", &SoloResultsScreen::AddReward);
  }

  virtual void AddKills();
  virtual void AddHeadshot();
  void AddReward();

 protected:
  // Takes the holder and the session's totals and works out the coins.
  void TakeTotals();
  void HideAll(const std::vector<engine::Ref<engine::GameObject>>& objects);

 private:
  bool rewardPaid_ = false;
  engine::Routine CountUp(engine::Ref<engine::Text> text, int steps, int step);
};
