#pragma once
// The pickup the session drops where the player killed: each time it is shown it rolls what it
// holds (a weapon, a grenade or a first-aid kit). Some weapons are special: they are offered for
// a rewarded video, and only so many of them are rolled in one scene.
#include <vector>

#include "engine/Engine.h"

namespace engine {
class Button;
}
class weaponselector;

class InGameWeaponPickupScript : public engine::Behaviour {
  ENGINE_COMPONENT(InGameWeaponPickupScript, engine::Behaviour)

 public:
  // Rolled content 0..5 while shown, -1 while hidden: 0, 1, 4, 5 weapons, 2 a grenade, 3 a kit.
  int weaponID = -1;
  std::vector<int> weaponOrgGameID;
  std::vector<int> equipedWeaponID;
  std::vector<engine::Ref<engine::GameObject>> weaponModels;
  engine::Ref<engine::GameObject> pickupEffect;
  // The object switched off once the pickup is taken (the drop itself when unset).
  engine::Ref<engine::GameObject> pickupRoot;
  engine::Ref<engine::GameObject> VideoWeaponShowObj;
  bool HasVideoRewardWeapons = false;
  std::vector<int> SpecialWeaponsId;
  engine::Ref<engine::GameObject> RewardCameraHolder;
  engine::Ref<engine::GameObject> RewardUiPopUp;
  engine::Ref<engine::GameObject> NetErrorUiPopUp;
  engine::Ref<engine::Button> BtnVideoShow;
  engine::Ref<engine::Button> BtnCancel;
  int NumberOfSpecialWeapons = 1;
  engine::Ref<weaponselector> wSelector;

  static constexpr int kGrenade = 2;
  static constexpr int kHealthKit = 3;

  static void DeclareOperations(engine::OperationBuilder<InGameWeaponPickupScript>& ops);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider* other) override;

  void PickUpGunCheck();
  void NormalPickUp();
  void OnBtnVideoShow();
  void OnBtnCancel();
  void AfterReward();
  bool IsSpecial(int content) const;

 private:
  void Roll();
  void ShowModel(int content, bool on);
};
