#pragma once
// The armory: browse the weapons of two categories (primary, secondary), buy one with coins,
// equip one of each, borrow one for a mission after a video, and fire a test shot on the stand.
// Its per-weapon lists are parallel, indexed by catalogue index, and configured by the scene.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "game/GameConstants.h"

namespace engine {
class Text;
class Image;
class Button;
class Animation;
}  // namespace engine

class WeaponSelectionScript : public engine::Behaviour {
  ENGINE_COMPONENT(WeaponSelectionScript, engine::Behaviour)

 public:
  // After the menu handler: entering the hub shows the coins the handler has just refreshed.
  static constexpr int kExecutionOrder = game::exec_order::kWeaponSelection;
  static constexpr float kCategorySwitchGuard = 0.5f;  // seconds of real time
  static constexpr float kBarStep = 0.02f;
  static constexpr float kBarInterval = 0.005f;  // seconds of real time per step
  static constexpr int kFireTestSound = 2;

  // Per catalogue index.
  std::vector<std::string> weaponsTag;
  std::vector<std::string> weaponsName;
  std::vector<int> weaponsAmountInGame;
  std::vector<std::string> GunsInfo;
  std::vector<float> weaponPower, weaponDamage, weaponRange, weaponGrip;
  std::vector<int> weaponCategory;  // which panel lists the weapon
  std::vector<engine::Ref<engine::GameObject>> weaponModels;
  std::vector<engine::Ref<engine::GameObject>> muzzleVFX;
  std::vector<engine::Ref<engine::Button>> BtnWeapons;
  std::vector<engine::Ref<engine::Text>> weaponNamesTM;
  std::vector<engine::Ref<engine::Text>> weaponsAmountTM;
  std::vector<engine::Ref<engine::GameObject>> isWeaponLocked;
  std::vector<engine::Ref<engine::GameObject>> isWeaponUnLocked;

  std::vector<engine::Ref<engine::GameObject>> weaponsCatagories;  // one panel per category
  std::vector<engine::Ref<engine::GameObject>> lockedData;
  std::vector<engine::Ref<engine::GameObject>> unlockData;  // [0]: equipped mark
  engine::Ref<engine::Button> btnEquip;
  engine::Ref<engine::GameObject> btnBuyInGame;
  engine::Ref<engine::Image> powerBar, damageBar, rangeBar, gripBar;
  engine::Ref<engine::Text> powerText, damageText, rangeText, gripText;
  engine::Ref<engine::Text> weaponInGameAmountTM, weaponInGameAmountTM1;
  engine::Ref<engine::Text> SelectedWeaponName, txt_GunInfo, coinsCounter;
  engine::Sprite Lockedimg, Unlockedimg, selectedimg;
  std::vector<engine::Ref<engine::GameObject>> weaponEquipEffect;  // per category
  engine::Ref<engine::Animation> weaponHolderAnimator;
  std::vector<engine::Ref<engine::GameObject>> objToDisable;

  // State
  int selectedWeaponID = 0;
  int catagoryType = 0;
  int tempSelectedType = -1;
  bool isTypeClickable = true;

  // Where MMSceneTrigger goes (the menu scene of this build).
  std::string mainMenuScene = "MM";

  static void DeclareOperations(engine::OperationBuilder<WeaponSelectionScript>& ops);

  void Awake() override;
  void OnEnable() override;

  void OnWeaponsTypeClick(int type);
  void BtnOnWeaponClick(int weaponID);
  void BtnOnBuyClick();
  void OnBtnEquipClick();
  void OnTryBtn();
  void WeaponFireTesterClick();
  void MMSceneTrigger();
  void UpdatAllWeaponStatus();
  void UpdatingState(const std::string& weaponTag);
  bool CheckWeaponStatus(const std::string& weaponTag) const;
  void AfterReward();

  // The weapon the current category has equipped (the borrowed one first in category 0).
  int EquippedForCategory() const;

 private:
  void SelectWeapon(int id);
  void RefreshEquippedMark();
  bool Owned(int id) const;
  int Count() const { return static_cast<int>(weaponsTag.size()); }
  engine::Routine CategoryGuard();
  engine::Routine MoveBars(std::vector<float> targets);
  engine::Routine CountCoinsDown(int from, int amount);
  int barsRun_ = 0;
};
