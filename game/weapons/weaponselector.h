#pragma once
// The player's weapon inventory: one weapon object per weapon ID, which of them is drawn, the
// retract/draw delays of a switch, hiding the weapon on a ladder, the reserve ammunition and
// the grenades the weapons throw.
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine
class playercontroller;

class weaponselector : public engine::Behaviour {
  ENGINE_COMPONENT(weaponselector, engine::Behaviour)

 public:
  // Element i is the weapon with ID i; empty elements are allowed.
  std::vector<engine::Ref<engine::GameObject>> Weapons;
  std::vector<bool> HaveWeapons;
  std::vector<int> WeaponsAmmo;
  int grenade = 10;
  float lastGrenade = 0.0f;
  int previousWeapon = 0;
  engine::AudioClipPtr switchsound;
  engine::Ref<engine::AudioSource> myaudioSource;
  bool canswitch = true;
  bool hideweapons = false;
  bool oldhideweapons = false;
  engine::Ref<engine::Text> grenadetext;
  engine::Ref<engine::GameObject> AIM;
  int currentweapon = 0;
  int weaponIndex = 0;
  engine::Ref<playercontroller> playercontrol;
  int equipWeapon = 1000;
  bool isOnce = false;
  bool inventoryOn = false;
  bool oldinventoryOn = false;
  // Written by the drawn weapon every frame; nothing here reads it.
  int currentammo = 10;
  int clipSize = 0;

  static void DeclareOperations(engine::OperationBuilder<weaponselector>& ops);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

  engine::Routine selectWeapon(int id);
  void EquipPrimaryWeapon();
  void SwitchWeaponWithIndex(int weaponID);
  void InitCurrentWeaponAmmo(int amount);
  void UpdateCurrentWeaponAmmo(int amount);
  void PickAmmo(int weaponNumber, int amount);
  void showAIM(bool on);
  void playSwithSound();

  // The weapon object with this ID, or null for an empty or out-of-range element.
  engine::GameObject* WeaponAt(int id) const;
  // Content that hands a live player its roster calls this so the roster is taken up (and the
  // chosen weapon drawn) as if it had been there from the start.
  void RosterChanged();

 private:
  void Setup();
  engine::Routine HideRoutine(int i);
  engine::Routine UnhideRoutine(int i);
  int& AmmoSlot(int id);
  int scratchAmmo_ = 0;
};
