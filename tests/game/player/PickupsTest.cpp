// The drop pickup's roll (only so many special weapons a scene), a special one touched without a
// connection, and the detonator volume that hands out the detonator once.
#include "content/prefabs/PlayerPrefab.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/mediation/CustomAdsScript.h"
#include "game/player/CustomPlayerHandlerScipt.h"
#include "game/player/InGameWeaponPickupScript.h"
#include "game/player/TriggerWeaponOnCollisionScript.h"
#include "game/rewards/RewardCaseManager.h"
#include "game/weapons/weaponselector.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Drives the weapon drop and the detonator volume through activation and their own methods, and
// reads the results from weapon ids, pop-ups, the time scale and the player's inventory. Drop()
// builds an inactive pickup; activating it rolls weaponID, and deactivating it puts the id back to
// -1. The offer tests then overwrite the id with a special one and call PickUpGunCheck, so they do
// not depend on the roll. The detonator test needs the whole player prefab, since it checks the
// equipped weapon.
class PickupsTest : public enginetest::EngineTest {
 protected:
  InGameWeaponPickupScript* Drop() {
    GameObject* go = GameObject::Create("Drop");
    // Inactive before the component goes on, so the roll made on activation already sees the
    // special ids, the quota and the pop-ups set below.
    go->SetActive(false);
    auto* p = go->AddComponent<InGameWeaponPickupScript>();
    p->HasVideoRewardWeapons = true;
    p->SpecialWeaponsId = {4, 5};
    p->NumberOfSpecialWeapons = 1;
    p->VideoWeaponShowObj = GameObject::Create("Video");
    p->NetErrorUiPopUp = GameObject::Create("NoNet");
    p->NetErrorUiPopUp->SetActive(false);
    p->RewardUiPopUp = GameObject::Create("Offer");
    p->RewardUiPopUp->SetActive(false);
    return p;
  }
};

TEST_F(PickupsTest, OnlyTheFirstSpecialRollStandsAndTheRestBecomePlainContent) {
  InGameWeaponPickupScript* p = Drop();
  int specials = 0;
  // All sixty activations share a quota of one. At seven special rolls in ten, the chance of
  // seeing none is 0.3 to the 60th power, so the count of exactly one does not hang on luck.
  for (int i = 0; i < 60; ++i) {
    p->gameObject()->SetActive(true);
    ASSERT_GE(p->weaponID, 0);
    ASSERT_LE(p->weaponID, 5);
    if (p->IsSpecial(p->weaponID)) {
      ++specials;
      EXPECT_TRUE(p->VideoWeaponShowObj->activeSelf());
    }
    p->gameObject()->SetActive(false);
    EXPECT_EQ(p->weaponID, -1);
  }
  // Rolls of 4 or 5 come seven times in ten: the first stands, the others were rolled again.
  EXPECT_EQ(specials, 1);
  EXPECT_EQ(p->NumberOfSpecialWeapons, 0);
}

TEST_F(PickupsTest, ASpecialWeaponWithoutAConnectionShowsThePopUpAndStays) {
  InGameWeaponPickupScript* p = Drop();
  p->gameObject()->SetActive(true);
  // Set after activation, which would otherwise roll over it; 5 is in SpecialWeaponsId, so the
  // check takes the special path.
  p->weaponID = 5;
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  p->PickUpGunCheck();
  EXPECT_TRUE(p->NetErrorUiPopUp->activeSelf());
  EXPECT_TRUE(p->gameObject()->activeSelf());
  EXPECT_FALSE(p->RewardUiPopUp->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  // With a connection the offer comes up and the game all but stops; closing it restarts it.
  Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
  p->PickUpGunCheck();
  EXPECT_TRUE(p->RewardUiPopUp->activeSelf());
  EXPECT_LT(Time::timeScale(), 0.001f);
  p->OnBtnCancel();
  EXPECT_FALSE(p->RewardUiPopUp->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(p->VideoWeaponShowObj->activeSelf());
  EXPECT_TRUE(p->gameObject()->activeSelf());
}

TEST_F(PickupsTest, TheOffersVideoGoesThroughTheRewardManagerAndRewardsTheDropThatAsked) {
  auto* cases = GameObject::Create("Cases")->AddComponent<RewardCaseManager>();
  auto* ads = GameObject::Create("Ads")->AddComponent<CustomAdsScript>();
  InGameWeaponPickupScript* first = Drop();
  InGameWeaponPickupScript* second = Drop();
  // Both drops hold the same special weapon, so the recorded reference is what tells which one
  // asked.
  for (InGameWeaponPickupScript* p : {first, second}) {
    p->gameObject()->SetActive(true);
    p->weaponID = 5;
  }
  second->PickUpGunCheck();
  second->OnBtnVideoShow();
  EXPECT_EQ(cases->inGameWeaponPickupScript.get(), second);
  ASSERT_EQ(ads->rewardedRequests.size(), 1u);
  EXPECT_EQ(ads->rewardedRequests[0].placement, "Weapon Pickup");
  // The offer's near stop has given way to a tenth of full speed while the video is pending;
  // finishing it brings the scale back to 1.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
  ads->FinishRewardedVideo(true);
  // The asking drop is taken and the game runs at full speed again; the other stays.
  EXPECT_FALSE(second->gameObject()->activeSelf());
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_FALSE(second->RewardUiPopUp->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PickupsTest, TheDetonatorVolumeHandsTheDetonatorOutOnce) {
  GameObject* floor = GameObject::Create("Floor");
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->size = {100, 1, 100};
  GameObject* player = Instantiate(content::PlayerPrefab(), {10, 0, 0}, Quat::identity);
  auto* inventory = player->GetComponent<weaponselector>();
  GameObject* volume = GameObject::Create("DetonatorCrate");
  volume->transform()->SetPosition({0, 1, 0});
  auto* box = volume->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {2, 2, 2};
  auto* hand = volume->AddComponent<TriggerWeaponOnCollisionScript>();
  hand->PCW = player->GetComponent<CustomPlayerHandlerScipt>();
  GameObject* charge = GameObject::Create("Charge");
  charge->SetActive(false);
  hand->objToEnable.push_back(charge);
  StepFrames(5);
  // Puts the player down at a spot instead of steering there. The controller is off while the
  // position is written, and three frames then let the trigger notice the arrival or departure.
  auto walk = [&](Vector3 to) {
    auto* pc = player->GetComponent<CharacterController>();
    pc->enabled = false;
    player->transform()->SetPosition(to);
    pc->enabled = true;
    StepFrames(3);
  };
  walk({0, 0, 0});
  EXPECT_EQ(inventory->equipWeapon, CustomPlayerHandlerScipt::kRemoteDetonator);
  EXPECT_TRUE(charge->activeSelf());
  // The loadout remembers the weapon to go back to; walking in again hands nothing out.
  player->GetComponent<CustomPlayerHandlerScipt>()->EquipWeaponLastWeapon();
  // Read back instead of written as a constant, because the weapon returned to depends on the
  // player's loadout.
  const int back = inventory->equipWeapon;
  EXPECT_NE(back, CustomPlayerHandlerScipt::kRemoteDetonator);
  // Leaving first makes the second arrival a fresh entry; x = 10 is far outside the crate's box,
  // which reaches 1 unit from its centre.
  walk({10, 0, 0});
  walk({0, 0, 0});
  EXPECT_EQ(inventory->equipWeapon, back);
}

}  // namespace
