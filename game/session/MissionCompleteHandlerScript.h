#pragma once
// The victory results screen: pays the mission, advances the campaign, and offers a weapon to
// borrow for the next mission through a rewarded video.
#include <string>
#include <vector>

#include "game/session/SoloResultsScreen.h"

namespace engine {
class Button;
}

struct RewardCaseDataSet {
  std::string name;
  int Id = 0;  // weapon catalogue index
  engine::Ref<engine::GameObject> ObjectToShow;
};

class MissionCompleteHandlerScript : public SoloResultsScreen {
  ENGINE_COMPONENT(MissionCompleteHandlerScript, SoloResultsScreen)

 public:
  std::vector<engine::Ref<engine::GameObject>> objToDisableOnStart;
  engine::Ref<engine::GameObject> btnNext;
  std::vector<RewardCaseDataSet> RewardWeapons;
  int RewardToShowIndex = 0;
  engine::Ref<engine::GameObject> RewardsWeaponBase, RewardCameraHolder, RewardUiPopUp;
  engine::Ref<engine::Button> BtnVideoShow, BtnCancel;

  static void DeclareOperations(engine::OperationBuilder<MissionCompleteHandlerScript>& ops) {
    ops.Add("Start_VideoRewardCase", &MissionCompleteHandlerScript::Start_VideoRewardCase);
    ops.Add("OnBtnVideoShow", &MissionCompleteHandlerScript::OnBtnVideoShow);
    ops.Add("OnBtnCancel", &MissionCompleteHandlerScript::OnBtnCancel);
    ops.Add("AfterReward", &MissionCompleteHandlerScript::AfterReward);
  }

  void OnEnable() override;
  void Start_VideoRewardCase();
  void OnBtnVideoShow();
  void OnBtnCancel();
  void AfterReward();
};
