/*
 * Keeps the player's weapon objects and reserves by weapon ID, and times how weapons are put away
 * and drawn. Setup takes up the roster and chooses currentweapon; selectWeapon then draws through
 * waits, telling weapons what to do by broadcasting doRetract and doNormal. Update compares
 * hideweapons with oldhideweapons and starts the matching routine when they differ. Reserve
 * changes go through AmmoSlot, which handles IDs outside the list.
 */
#include "game/weapons/weaponselector.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/player/playercontroller.h"
#include "game/profile/CheckedPrefs.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"

using namespace engine;
namespace k = prefs_keys;

namespace {
// A switch puts the old weapon away for this long before the new one is drawn.
constexpr float kSelectDelay = 0.5f;
// Shorter than kSelectDelay on purpose of order: a switch hides the old weapon at 0.15 s and draws
// the new one at 0.5 s. A longer hide could put away a weapon just drawn when both IDs are the
// same.
constexpr float kHideDelay = 0.15f;
}  // namespace

void weaponselector::DeclareOperations(OperationBuilder<weaponselector>& ops) {
  ops.Add("selectWeapon", &weaponselector::selectWeapon);
  ops.Add("EquipPrimaryWeapon", &weaponselector::EquipPrimaryWeapon);
  ops.Add("SwitchWeaponWithIndex", &weaponselector::SwitchWeaponWithIndex);
  ops.Add("InitCurrentWeaponAmmo", &weaponselector::InitCurrentWeaponAmmo);
  ops.Add("UpdateCurrentWeaponAmmo", &weaponselector::UpdateCurrentWeaponAmmo);
  ops.Add("showAIM", &weaponselector::showAIM);
  ops.Add("playSwithSound", &weaponselector::playSwithSound);
}

GameObject* weaponselector::WeaponAt(int id) const {
  if (id < 0 || id >= static_cast<int>(Weapons.size())) return nullptr;
  return Weapons[static_cast<std::size_t>(id)].get();
}

void weaponselector::Awake() {
  Setup();
}

// Runs from Awake and again on a roster change, so it resets the grenades to 10 and hides the
// weapons each time. Reserves already in WeaponsAmmo are kept; the list is only filled or
// lengthened.
void weaponselector::Setup() {
  playercontrol = GetComponent<playercontroller>();
  for (auto& w : Weapons)
    if (w) w->SetActive(false);
  grenade = 10;
  auto* holder = MMDataPersistenceHolderScript::Instance.get();
  // A lent weapon takes precedence over the saved choice, which is checked against the elements
  // that really hold an object.
  currentweapon =
      holder && holder->isTrailWeapon
          ? holder->trailWeaponID
          : checked_prefs::PrimaryWeapon([this](int id) { return WeaponAt(id) != nullptr; });
  canswitch = true;
  HaveWeapons.assign(Weapons.size(), true);
  if (WeaponsAmmo.empty()) {
    WeaponsAmmo.assign(Weapons.size(), 0);
  } else if (WeaponsAmmo.size() < Weapons.size()) {
    // A short list would leave weapons with nowhere to book their reserve.
    Log::Warning("inventory: ", WeaponsAmmo.size(), " reserve entries for ", Weapons.size(),
                 " weapons; the missing ones start at 0");
    WeaponsAmmo.resize(Weapons.size(), 0);
  }
  if (!WeaponAt(currentweapon))
    Log::Warning("inventory: no weapon object for weapon ID ", currentweapon);
  Log::Info("inventory: In game! equipped WID ", currentweapon);
  Log::Info("inventory: In game! equipped WID PP ", PlayerPrefs::GetInt(k::PrimaryWeaponID));
}

void weaponselector::OnEnable() {
  if (GameObject* aim = AIM.get()) aim->SetActive(true);
}

void weaponselector::Start() {
  StartCoroutine(selectWeapon(currentweapon));
  inventoryOn = false;
  oldinventoryOn = false;
}

void weaponselector::RosterChanged() {
  Setup();
  // Before Start has run nothing is drawn here, because Start draws currentweapon itself and a
  // second routine would overlap it.
  if (started()) StartCoroutine(selectWeapon(currentweapon));
}

Routine weaponselector::selectWeapon(int id) {
  for (auto& w : Weapons)
    if (w) w->SetActive(false);
  GameObject* previous = WeaponAt(previousWeapon);
  // Both the previous and the wanted element must hold an object; otherwise the routine ends with
  // the weapons still hidden.
  if (!previous || !WeaponAt(id)) {
    if (!WeaponAt(id)) Log::Warning("inventory: nothing to draw for weapon ID ", id);
    co_return;
  }
  if (playercontroller* pc = playercontrol.get()) pc->IsLowAmmo(false);
  previous->BroadcastMessage("doRetract");
  co_await WaitForSeconds{kSelectDelay};
  // The element may have gone while we waited.
  if (GameObject* p = WeaponAt(previousWeapon)) p->SetActive(false);
  if (GameObject* w = WeaponAt(id)) {
    w->SetActive(true);
    w->BroadcastMessage("doNormal");
  }
}

void weaponselector::EquipPrimaryWeapon() {
  auto* holder = MMDataPersistenceHolderScript::Instance.get();
  if (!holder || !holder->isTrailWeapon) {
    StartCoroutine(selectWeapon(
        checked_prefs::PrimaryWeapon([this](int id) { return WeaponAt(id) != nullptr; })));
  } else {
    // A lent weapon serves one placement; the next one gives the player's own weapon back.
    StartCoroutine(selectWeapon(holder->trailWeaponID));
    holder->isTrailWeapon = false;
  }
}

void weaponselector::SwitchWeaponWithIndex(int weaponID) {
  if (weaponID == equipWeapon) return;
  StartCoroutine(selectWeapon(weaponID));
  // equipWeapon starts at 1000 and names no drawn weapon until the first switch, hence isOnce.
  // Starting with weapon 3, a switch to 5 hides 3, and a later one to 7 hides 5.
  StartCoroutine(HideRoutine(isOnce ? equipWeapon : currentweapon));
  isOnce = true;
  equipWeapon = weaponID;
}

Routine weaponselector::HideRoutine(int i) {
  // The routine settles the value it was started for, not whatever the flag says by the time
  // it ends: a climb shorter than the wait has cleared the flag already, and settling that
  // would leave the weapon put away with nothing to bring it back.
  const bool startedFor = hideweapons;
  if (GameObject* w = WeaponAt(i)) w->BroadcastMessage("doRetract");
  co_await WaitForSeconds{kHideDelay};
  if (GameObject* w = WeaponAt(i)) w->SetActive(false);
  // If the flag is cleared 0.1 s into the wait, this still stores true at 0.15 s. Update then sees
  // false against true and starts UnhideRoutine.
  oldhideweapons = startedFor;
}

Routine weaponselector::UnhideRoutine(int i) {
  const bool startedFor = hideweapons;
  co_await WaitForSeconds{kHideDelay};
  if (GameObject* w = WeaponAt(i)) {
    w->SetActive(true);
    w->BroadcastMessage("doNormal");
  }
  oldhideweapons = startedFor;
}

void weaponselector::Update() {
  if (Text* t = grenadetext.get()) t->text = std::to_string(grenade);
  if (playercontroller* pc = playercontrol.get()) pc->respondstoInput = true;
  if (hideweapons != oldhideweapons) {
    // The flag only settles when a routine ends, so one starts every frame until then.
    if (hideweapons) {
      StartCoroutine(HideRoutine(weaponIndex));
    } else {
      StartCoroutine(UnhideRoutine(weaponIndex));
    }
  }
}

// Returns a reference into WeaponsAmmo, good only until the list is resized. For an ID outside the
// list it hands out scratchAmmo_, set to 0 first, so the caller's write is lost without touching
// another weapon's reserve.
int& weaponselector::AmmoSlot(int id) {
  if (WeaponsAmmo.empty()) WeaponsAmmo.assign(Weapons.empty() ? 1 : Weapons.size(), 0);
  if (id < 0 || id >= static_cast<int>(WeaponsAmmo.size())) {
    Log::Warning("inventory: no reserve entry for weapon ID ", id);
    scratchAmmo_ = 0;
    return scratchAmmo_;
  }
  return WeaponsAmmo[static_cast<std::size_t>(id)];
}

// Adds to the slot where UpdateCurrentWeaponAmmo overwrites it: on a slot of 30, an amount of 200
// gives 230 here and 200 there.
void weaponselector::InitCurrentWeaponAmmo(int amount) {
  AmmoSlot(currentweapon) += amount;
}

void weaponselector::UpdateCurrentWeaponAmmo(int amount) {
  AmmoSlot(currentweapon) = amount;
}

void weaponselector::PickAmmo(int weaponNumber, int amount) {
  int& slot = AmmoSlot(weaponNumber);
  slot += amount;
  // For other weapons the pickup is only booked in their slot. The current one is also sent the
  // new total, because its pickAmmo replaces its own count.
  if (weaponNumber != currentweapon) return;
  if (GameObject* w = WeaponAt(weaponNumber))
    w->BroadcastMessage("pickAmmo", slot, SendMessageOptions::RequireReceiver);
}

// OnEnable turns the AIM object on, so a weapon that wants none must call this with false when
// drawn, as remoter::onstart does.
void weaponselector::showAIM(bool on) {
  if (GameObject* aim = AIM.get()) aim->SetActive(on);
}

void weaponselector::playSwithSound() {
  if (AudioSource* source = myaudioSource.get(); source && switchsound)
    source->PlayOneShot(switchsound, 1.0f);
}
