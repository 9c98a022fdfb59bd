/*
 * Links game features to rewarded videos. Each ShowReward method passes a placement, a feature
 * component and an operation name to Request, which asks the ad service and leaves a callback that
 * runs the operation on the component. Features are called by name, so a misspelt route shows up
 * only at run time, as a logged error after the video.
 */
#include "game/rewards/RewardCaseManager.h"

#include "game/mediation/CustomAdsScript.h"

using namespace engine;

void RewardCaseManager::DeclareOperations(OperationBuilder<RewardCaseManager>& ops) {
  // Callers reach the cases through these strings, so a renamed one must change on both sides.
  ops.Add("ShowReward_OnWinMission", &RewardCaseManager::ShowReward_OnWinMission);
  ops.Add("ShowRewardVideo_WeaponSelection", &RewardCaseManager::ShowRewardVideo_WeaponSelection);
  ops.Add("ShowRewardVideo_PickupSystem", &RewardCaseManager::ShowRewardVideo_PickupSystem);
  ops.Add("ShowReward_Gernades", &RewardCaseManager::ShowReward_Gernades);
  ops.Add("ShowReward_Health", &RewardCaseManager::ShowReward_Health);
  ops.Add("ShowReward_OnBoxRewards", &RewardCaseManager::ShowReward_OnBoxRewards);
  ops.Add("ShowReward_DoubleCash", &RewardCaseManager::ShowReward_DoubleCash);
  ops.Add("ShowReward_FreeCash", &RewardCaseManager::ShowReward_FreeCash);
  ops.Add("ShowReward_WeaponTrial", &RewardCaseManager::ShowReward_WeaponTrial);
}

void RewardCaseManager::Awake() {
  // The first manager to wake keeps the slot while it exists; a later one does not replace it.
  if (!instance) instance = this;
}

bool RewardCaseManager::VideoAvailable() {
  return static_cast<bool>(CustomAdsScript::Instance);
}

// True means the video was asked for, not that it was watched or rewarded. A missing partner is
// only warned about, and the video is still requested.
bool RewardCaseManager::Request(const char* placement, const Ref<Component>& partner,
                                const char* route, bool seenFlag) {
  CustomAdsScript* ads = CustomAdsScript::Instance.get();
  if (!ads) {
    Log::Info("rewards: no ad service; the video '", placement, "' is not available");
    return false;
  }
  if (!partner) Log::Warning("rewards: the video '", placement, "' has nothing to reward");
  // The callback may run after this call has returned, so it captures copies: strings instead of
  // the raw pointers, and a Ref that is tested again before use.
  Ref<Component> target = partner;
  const std::string name = placement;
  const std::string op = route;
  ads->ShowRewardedVideo(placement, [target, name, op, seenFlag] {
    // Done before the target is checked, so the video counts as seen even if its screen has gone.
    if (seenFlag)
      if (CustomAdsScript* a = CustomAdsScript::Instance.get()) a->RewardedVideoSeen();
    Component* c = target.get();
    if (!c) {
      Log::Warning("rewards: the video '", name, "' ended after its screen had gone");
      return;
    }
    if (!c->CallOperation(Name(op)))
      Log::Error("rewards: the reward of '", name, "' has no operation ", op);
  });
  return true;
}

void RewardCaseManager::ShowReward_OnWinMission() {
  Request(kWinMission, missionCompleteHandlerScript, "AfterReward");
}

void RewardCaseManager::ShowRewardVideo_WeaponSelection() {
  Request(kWeaponSelection, weaponSelectionScript, "AfterReward");
}

void RewardCaseManager::ShowRewardVideo_PickupSystem() {
  // Time slows only if the video was really requested. This class does not set the scale back, so
  // use this only for features where something else does.
  if (Request(kWeaponPickup, inGameWeaponPickupScript, "AfterReward"))
    Time::SetTimeScale(kVideoTimeScale);
}

void RewardCaseManager::ShowReward_Gernades() {
  // The kit's refills leave the game's speed alone: nothing would bring it back after the video.
  Request(kGrenades, grenadeThrowHandlerScript, "AfterReward");
}

void RewardCaseManager::ShowReward_Health() {
  Request(kHealth, healthKitHandlerScript, "AfterReward");
}

void RewardCaseManager::ShowReward_OnBoxRewards() {
  // The box's video counts as seen (no game-over interstitial after it) before the box grants.
  Request(kBox, addRewardScript, "AfterReward", true);
}

void RewardCaseManager::ShowReward_DoubleCash() {
  if (Request(kDoubleCash, inGameUi, "CounterAfterDoubleEarn")) Time::SetTimeScale(kVideoTimeScale);
}

void RewardCaseManager::ShowReward_FreeCash() {
  // Called without an amount, unlike the "AddRewardAmount_2" operation that the daily calendar's
  // hook uses.
  Request(kFreeCash, mainMenu, "AddRewardAmount");
}

void RewardCaseManager::ShowReward_WeaponTrial() {
  Request(kWeaponTrial, weaponTrailHandlerScript, "OnVideoWatched");
}
