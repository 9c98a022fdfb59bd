#pragma once
// The one place that asks the ad façade for a rewarded video on behalf of a game feature: each
// case names its placement and, only when the video was watched to the end, calls the feature's
// reward operation. The features are held as components and reached by their operation names,
// so this manager needs none of their headers (they call it, not the other way round).
#include <string>

#include "engine/Engine.h"

class RewardCaseManager : public engine::Behaviour {
  ENGINE_COMPONENT(RewardCaseManager, engine::Behaviour)

 public:
  static inline engine::Ref<RewardCaseManager> instance;

  // Placement names, as analytics reports them.
  static constexpr const char* kWinMission = "Win Mission";
  static constexpr const char* kWeaponSelection = "Weapon Selection";
  static constexpr const char* kWeaponPickup = "Weapon Pickup";
  static constexpr const char* kGrenades = "Grenades Reward";
  static constexpr const char* kHealth = "Health Reward";
  static constexpr const char* kBox = "Box Reward";
  static constexpr const char* kDoubleCash = "Double Cash Reward";
  static constexpr const char* kFreeCash = "Free Cash Reward";
  static constexpr const char* kWeaponTrial = "Weapon Trial";
  // The game runs at a tenth of its speed while an in-game video is asked for.
  static constexpr float kVideoTimeScale = 0.1f;

  // The features the cases report to (scene data; each is optional).
  engine::Ref<engine::Component> missionCompleteHandlerScript;  // "AfterReward"
  engine::Ref<engine::Component> weaponSelectionScript;         // "AfterReward"
  engine::Ref<engine::Component> inGameWeaponPickupScript;      // "AfterReward"
  engine::Ref<engine::Component> grenadeThrowHandlerScript;     // "AfterReward"
  engine::Ref<engine::Component> healthKitHandlerScript;        // "AfterReward"
  engine::Ref<engine::Component> addRewardScript;               // "AfterReward"
  engine::Ref<engine::Component> inGameUi;                      // "CounterAfterDoubleEarn"
  engine::Ref<engine::Component> mainMenu;                      // "AddRewardAmount"
  engine::Ref<engine::Component> weaponTrailHandlerScript;      // "OnVideoWatched"

  static void DeclareOperations(engine::OperationBuilder<RewardCaseManager>& ops);

  void Awake() override;

  void ShowReward_OnWinMission();
  void ShowRewardVideo_WeaponSelection();
  void ShowRewardVideo_PickupSystem();
  void ShowReward_Gernades();
  void ShowReward_Health();
  void ShowReward_OnBoxRewards();
  void ShowReward_DoubleCash();
  void ShowReward_FreeCash();
  void ShowReward_WeaponTrial();

  // Whether a case could ask for a video now (an ad façade is in the scene).
  static bool VideoAvailable();

 private:
  // Asks for the video; on a completed one runs `route` on `partner`. False with no façade.
  bool Request(const char* placement, const engine::Ref<engine::Component>& partner,
               const char* route, bool seenFlag = false);
};
