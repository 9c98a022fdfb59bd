// The weapon inventory: which weapon is drawn at start and on re-placement, switching, the
// empty retract slot, the ladder hide and the reserve ammunition.
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/weapons/knife.h"
#include "game/weapons/remoter.h"
#include "tests/game/weapons/WeaponsFixture.h"

using namespace engine;
using namespace weapontest;

namespace {

class InventoryTest : public WeaponsFixture {
 protected:
  // IDs of the weapon objects that are switched on.
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(inventory->Weapons.size()); ++i)
      if (GameObject* w = inventory->WeaponAt(i); w && w->activeSelf()) out.push_back(i);
    return out;
  }
};

TEST_F(InventoryTest, RosterHasAFirearmForEveryCatalogueIndexAndTheDetonatorSlot) {
  Spawn();
  ASSERT_EQ(inventory->Weapons.size(), 32u);
  for (int i = 0; i <= 22; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(Gun(i), nullptr);
    EXPECT_GT(Gun(i)->reloadAnim.length, 0.0f);
  }
  // Then the knife; the detonator sits in the last slot, and the slots between stay empty.
  ASSERT_NE(inventory->WeaponAt(content::kKnifeIndex), nullptr);
  EXPECT_NE(inventory->WeaponAt(content::kKnifeIndex)->GetComponent<knife>(), nullptr);
  for (int i = content::kKnifeIndex + 1; i < 31; ++i)
    EXPECT_EQ(inventory->WeaponAt(i), nullptr);
  ASSERT_NE(inventory->WeaponAt(31), nullptr);
  EXPECT_NE(inventory->WeaponAt(31)->GetComponent<remoter>(), nullptr);
  EXPECT_EQ(inventory->WeaponsAmmo.size(), 32u);
  // Only the drawn weapon ever starts.
  AdvanceGameSeconds(1.0f);
  EXPECT_EQ(Shown(), std::vector<int>{0});
  EXPECT_FALSE(Gun(5)->started());
}

TEST_F(InventoryTest, StartsOnThePrimaryOrTheTrialWeaponAndLendsTheTrialWeaponOnce) {
  struct Case {
    bool trial;
    std::vector<int> drawnAfterEachReplacement;
  };
  for (const Case& c : {Case{false, {4, 4}}, Case{true, {9, 4}}}) {
    SCOPED_TRACE(c.trial);
    Restart();
    PlayerPrefs::SetInt(prefs_keys::PrimaryWeaponID, 4);
    auto* holder = GameObject::Create("Holder")->AddComponent<MMDataPersistenceHolderScript>();
    holder->isTrailWeapon = c.trial;
    holder->trailWeaponID = 9;
    Spawn();
    EXPECT_EQ(inventory->currentweapon, c.trial ? 9 : 4);
    AdvanceGameSeconds(0.6f);
    EXPECT_EQ(Shown(), std::vector<int>{c.trial ? 9 : 4});
    for (int expected : c.drawnAfterEachReplacement) {
      inventory->EquipPrimaryWeapon();
      EXPECT_TRUE(Shown().empty());  // put away at once, drawn after the retract delay
      AdvanceGameSeconds(0.6f);
      EXPECT_EQ(Shown(), std::vector<int>{expected});
    }
    EXPECT_FALSE(holder->isTrailWeapon);
  }
}

TEST_F(InventoryTest, SwitchingToTheChosenWeaponDoesNothing) {
  Spawn();
  AdvanceGameSeconds(0.6f);
  inventory->SwitchWeaponWithIndex(3);  // the first switch always acts
  EXPECT_TRUE(Shown().empty());
  AdvanceGameSeconds(0.3f);
  EXPECT_TRUE(Shown().empty());
  AdvanceGameSeconds(0.3f);
  EXPECT_EQ(Shown(), std::vector<int>{3});
  const int routines = rt().routineCount();
  inventory->SwitchWeaponWithIndex(3);
  EXPECT_EQ(Shown(), std::vector<int>{3});
  EXPECT_EQ(rt().routineCount(), routines);
  AdvanceGameSeconds(1.0f);
  EXPECT_EQ(Shown(), std::vector<int>{3});
  // The next switch hides the weapon chosen last, not the one chosen at start.
  inventory->SwitchWeaponWithIndex(7);
  AdvanceGameSeconds(0.6f);
  EXPECT_EQ(Shown(), std::vector<int>{7});
}

TEST_F(InventoryTest, AnEmptyRetractSlotBlocksEverySelection) {
  Spawn();
  AdvanceGameSeconds(0.6f);
  ASSERT_EQ(Shown(), std::vector<int>{0});
  inventory->Weapons[0] = nullptr;  // previousWeapon is 0
  inventory->SwitchWeaponWithIndex(3);
  AdvanceGameSeconds(1.0f);
  EXPECT_TRUE(Shown().empty());
  inventory->EquipPrimaryWeapon();
  AdvanceGameSeconds(1.0f);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(InventoryTest, ClimbingHidesTheWeaponAndComingOffTheLadderDrawsItAgain) {
  Spawn();
  pc->enabled = false;  // the ladder logic of the controller would set the flag itself
  AdvanceGameSeconds(0.6f);
  inventory->hideweapons = true;
  StepFrames(1);
  EXPECT_EQ(Shown(), std::vector<int>{0});
  AdvanceGameSeconds(0.2f);
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(inventory->oldhideweapons);
  inventory->hideweapons = false;
  AdvanceGameSeconds(0.2f);
  EXPECT_EQ(Shown(), std::vector<int>{0});
  EXPECT_FALSE(inventory->oldhideweapons);
}

TEST_F(InventoryTest, ReserveIsBookedAgainstTheStartWeaponAndPickedAmmoReachesIt) {
  Spawn();
  // A scene-supplied list of the right length keeps its values.
  inventory->WeaponsAmmo.assign(32, 5);
  inventory->RosterChanged();
  EXPECT_EQ(inventory->WeaponsAmmo[3], 5);
  WaitUntilDrawn(0);
  // The refill of drawing booked the weapon's reserve.
  const int booked = inventory->WeaponsAmmo[0];
  EXPECT_EQ(booked, Gun(0)->ammo);
  inventory->InitCurrentWeaponAmmo(10);
  EXPECT_EQ(inventory->WeaponsAmmo[0], booked + 10);
  inventory->UpdateCurrentWeaponAmmo(40);
  EXPECT_EQ(inventory->WeaponsAmmo[0], 40);
  inventory->PickAmmo(0, 60);
  EXPECT_EQ(inventory->WeaponsAmmo[0], 100);
  EXPECT_EQ(Gun(0)->ammo, 100);  // the held weapon takes the new total
  inventory->PickAmmo(3, 7);     // not the start weapon: booked, nobody told
  EXPECT_EQ(inventory->WeaponsAmmo[3], 12);
  EXPECT_NE(Gun(3)->ammo, 12);
  // After a switch the reserve still goes to the start weapon's entry.
  inventory->SwitchWeaponWithIndex(3);
  WaitUntilDrawn(3);
  inventory->UpdateCurrentWeaponAmmo(9);
  EXPECT_EQ(inventory->WeaponsAmmo[0], 9);
  EXPECT_EQ(inventory->WeaponsAmmo[3], 12);
  // Odd IDs are refused without harm.
  inventory->PickAmmo(-1, 5);
  inventory->PickAmmo(99, 5);
}

}  // namespace
