#pragma once
// The reward box's screen: which reward the won mission's box holds, granted at once after the
// first mission and for a watched video after the others; recorded as shown either way, so a
// mission's box is offered once.
#include <vector>

#include "engine/Engine.h"

class Add_Reward : public engine::Behaviour {
  ENGINE_COMPONENT(Add_Reward, engine::Behaviour)

 public:
  enum class Reward { Grenade = 0, Gun = 1, Gun1 = 2, Medkit = 3, Med_Nade = 4 };

  // 0 grenades, 1 gun, 2 first-aid kit, 3 second gun.
  std::vector<engine::Ref<engine::GameObject>> Models;
  Reward WinReward = Reward::Grenade;
  bool CanGiveReward = false;
  engine::Ref<engine::GameObject> ClaimBtn;  // watch the video
  engine::Ref<engine::GameObject> ContinueBtn;

  static void DeclareOperations(engine::OperationBuilder<Add_Reward>& ops) {
    ops.Add("ClaimReward", &Add_Reward::ClaimReward);
    ops.Add("AfterReward", &Add_Reward::AfterReward);
  }

  void OnEnable() override;
  void ClaimReward(bool Value);
  void AfterReward() { ClaimReward(true); }

  // Whether the selected mission's box has been shown; marks it shown.
  static bool GetRewardDone();
  static void SetRewardDone();
  // The missions with a box, and what each holds.
  static bool HasBox(int mission);

 private:
  void GiveReward();
  void ShowModel(int index);
  bool credited_ = false;     // this showing has granted its reward
  bool nothingLeft_ = false;  // the box's weapon is already owned
};
