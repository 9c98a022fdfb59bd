/*
 * Picks the player's weapon id when it wakes and passes equip requests on to the weapon selector.
 * The id is kept so that a later call can return to it once the detonator has been in hand.
 */
#include "game/player/CustomPlayerHandlerScipt.h"

#include "game/player/playercontroller.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/weapons/weaponselector.h"

using namespace engine;

void CustomPlayerHandlerScipt::DeclareOperations(OperationBuilder<CustomPlayerHandlerScipt>& ops) {
  ops.Add("EquipWeapon", &CustomPlayerHandlerScipt::EquipWeapon);
  ops.Add("EquipWeaponLastWeapon", &CustomPlayerHandlerScipt::EquipWeaponLastWeapon);
}

void CustomPlayerHandlerScipt::Awake() {
  playerHandler = GetComponent<playercontroller>();
  weaponHandler = GetComponent<weaponselector>();
  auto* holder = MMDataPersistenceHolderScript::Instance.get();
  // This only chooses the id, the holder's when its flag is set and the stored primary otherwise;
  // nothing is equipped until one of the equip calls.
  weaponToEquipID = holder && holder->isTrailWeapon
                        ? holder->trailWeaponID
                        : PlayerPrefs::GetInt(prefs_keys::PrimaryWeaponID);
  Log::Info("Player Is Active!");
}

void CustomPlayerHandlerScipt::OnEnable() {
  if (GameObject* k = knife.get()) k->SetActive(false);
}

void CustomPlayerHandlerScipt::EquipWeapon(int id) {
  // The detonator is never remembered: after ids 7 and 31, EquipWeaponLastWeapon goes back to 7.
  if (id != kRemoteDetonator) {
    weaponToEquipID = id;
  } else {
    Log::Info("Equip Remoter");
  }
  if (weaponselector* w = weaponHandler.get()) w->SwitchWeaponWithIndex(id);
}

void CustomPlayerHandlerScipt::EquipWeaponLastWeapon() {
  if (weaponselector* w = weaponHandler.get()) w->SwitchWeaponWithIndex(weaponToEquipID);
}
