// The first mission with the weapon roster and the practice dummies: the player draws the
// profile's primary weapon, empties its magazine into a dummy, reloads, scores a headshot and
// switches to a pistol; the dummy's damage and the session's headshots match the shots.
#include <cmath>

#include "content/prefabs/PracticeTargets.h"
#include "content/prefabs/Weapons.h"
#include "engine/anim/Animation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/player/camerarotate.h"
#include "game/player/playercontroller.h"
#include "game/player/playerrotate.h"
#include "game/profile/PrefsKeys.h"
#include "game/session/GameManagerScript.h"
#include "game/weapons/PracticeTarget.h"
#include "game/weapons/genericShooter.h"
#include "game/weapons/raycastfire.h"
#include "game/weapons/weaponselector.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

constexpr int kRifle = 8;    // "CQ-16"
constexpr int kPistol = 13;  // "CHARTER-ARM"

class WeaponsScenarioTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    // The profile's primary weapon is what the player carries into the mission.
    LoadScene(content::kMainMenuScene);
    PlayerPrefs::SetInt(prefs_keys::PrimaryWeaponID, kRifle);
    EnterFirstMission();
    session = GameManagerScript::Instance.get();
    ASSERT_NE(session, nullptr);
    GameObject* player = session->player.get();
    ASSERT_NE(player, nullptr);
    inventory = player->GetComponent<weaponselector>();
    ASSERT_NE(inventory, nullptr);
    // The level has soldiers, not dummies: the dummies are put up for this test.
    ASSERT_FALSE(inventory->Weapons.empty());
    if (!GameObject::Find("PracticeTargets")) content::PlacePracticeTargets(nullptr);
    if (GameObject* level = GameObject::Find("Level"))
      content::TagLevelSurfaces(level->transform());
    shot = player->GetComponentInChildren<raycastfire>();
    look = player->GetComponentInChildren<camerarotate>();
    turn = player->GetComponent<playerrotate>();
    ASSERT_NE(shot, nullptr);
    dummy = GameObject::Find("PracticeTargets/PracticeTarget2")->GetComponent<PracticeTarget>();
    ASSERT_NE(dummy, nullptr);
  }
  genericShooter* Gun(int id) { return inventory->WeaponAt(id)->GetComponent<genericShooter>(); }
  // Turns body and camera until the shot's ray meets the dummy's part.
  void AimAt(const char* part) {
    Transform* target = dummy->transform()->Find(part);
    for (int i = 0; i < 5; ++i) {
      const Vector3 d = target->position() - shot->transform()->position();
      turn->rotationX = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
      look->rotationY = std::atan2(d.y, std::hypot(d.x, d.z)) * Mathf::Rad2Deg;
      StepFrames(60);
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(shot->transform()->position(), shot->transform()->forward(), hit,
                                 100.0f, shot->mask));
    ASSERT_EQ(hit.collider->transform(), target) << hit.collider->gameObject()->path();
  }
  // Holds the trigger until `done` or a time-out; counts the rounds that left the magazine.
  template <class F>
  int FireUntil(genericShooter* g, F done, float seconds) {
    int shots = 0;
    HoldButton(InputNames::Fire1, true);
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) {
      const int before = g->currentammo;
      StepFrames(1);
      if (g->currentammo < before) shots += before - g->currentammo;
    }
    HoldButton(InputNames::Fire1, false);
    return shots;
  }
  int OneShot(genericShooter* g) {
    const int before = g->currentammo;
    return FireUntil(
        g, [&] { return g->currentammo < before; }, 2.0f);
  }

  GameManagerScript* session = nullptr;
  weaponselector* inventory = nullptr;
  raycastfire* shot = nullptr;
  camerarotate* look = nullptr;
  playerrotate* turn = nullptr;
  PracticeTarget* dummy = nullptr;
};

TEST_F(WeaponsScenarioTest, EmptiesTheMagazineIntoADummyReloadsHeadshotsAndSwitches) {
  // The primary weapon is drawn, and drawing it refills it.
  AdvanceGameSeconds(3.0f);
  // Rounds leave from the camera, so they go where the crosshair points.
  EXPECT_EQ(shot->transform()->parent(), session->PlayerFpsCam->transform());
  EXPECT_EQ(shot->transform()->localPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(inventory->currentweapon, kRifle);
  ASSERT_TRUE(inventory->WeaponAt(kRifle)->activeInHierarchy());
  EXPECT_FALSE(inventory->WeaponAt(0)->activeSelf());
  genericShooter* rifle = Gun(kRifle);
  const int magazine = rifle->clipSize;
  const int reserve = rifle->ammo;
  EXPECT_EQ(magazine, 30);
  EXPECT_EQ(reserve, 180);
  shot->isAutoFire = false;
  EXPECT_EQ(GameObject::Find("Level/Crate1")->tag, "wood");

  HoldButton(InputNames::Aim, true);
  AimAt("Body");
  const int headshotsBefore = session->totalHeadshot;
  const int shots = FireUntil(
      rifle, [&] { return rifle->currentammo == 0; }, 20.0f);
  EXPECT_EQ(shots, magazine);
  EXPECT_EQ(dummy->hits, magazine);
  EXPECT_FLOAT_EQ(dummy->damageTaken, magazine * rifle->damage);
  EXPECT_EQ(dummy->hitBy, shot->playerID);
  // The empty magazine reloads by itself once the last shot's clip ends; switching and
  // climbing wait for it.
  AdvanceGameSeconds(rifle->fireAnim.length / rifle->fireAnimSpeed + 0.05f);
  EXPECT_TRUE(rifle->isreloading);
  EXPECT_FALSE(inventory->canswitch);
  AdvanceGameSeconds(rifle->reloadAnim.length + 0.1f);
  EXPECT_FALSE(rifle->isreloading);
  EXPECT_EQ(rifle->currentammo, magazine);
  EXPECT_EQ(rifle->ammo, reserve - magazine);
  EXPECT_TRUE(inventory->canswitch);

  // A headshot counts once; the next within the window is an ordinary hit.
  AimAt("Head");
  EXPECT_EQ(OneShot(rifle), 1);
  EXPECT_FLOAT_EQ(dummy->lastDamage, 1000.0f);
  EXPECT_EQ(session->totalHeadshot, headshotsBefore + 1);
  AdvanceGameSeconds(0.3f);
  EXPECT_EQ(OneShot(rifle), 1);
  EXPECT_FLOAT_EQ(dummy->lastDamage, rifle->damage);
  EXPECT_EQ(session->totalHeadshot, headshotsBefore + 1);

  // To the pistol: the rifle goes away, the pistol is drawn and fires its own rounds.
  inventory->SwitchWeaponWithIndex(kPistol);
  AdvanceGameSeconds(0.6f);
  EXPECT_FALSE(inventory->WeaponAt(kRifle)->activeSelf());
  ASSERT_TRUE(inventory->WeaponAt(kPistol)->activeSelf());
  genericShooter* pistol = Gun(kPistol);
  AdvanceGameSeconds(pistol->reloadAnim.length + 0.1f);
  AimAt("Body");
  const int before = dummy->hits;
  EXPECT_EQ(OneShot(pistol), 1);
  EXPECT_EQ(dummy->hits, before + 1);
  EXPECT_FLOAT_EQ(dummy->lastDamage, pistol->damage);
  EXPECT_FLOAT_EQ(dummy->damageTaken, (magazine + 1) * rifle->damage + 1000.0f + pistol->damage);
  HoldButton(InputNames::Aim, false);
}

// A run puts the rifle in its tilted run pose (it has no run clip); after the run the shots come
// at the rate of the fire clip from the second one on, not a second late behind an idle clip.
TEST_F(WeaponsScenarioTest, AfterARunTheSecondShotComesAtTheFireRate) {
  AdvanceGameSeconds(3.0f);
  genericShooter* rifle = Gun(kRifle);
  ASSERT_TRUE(rifle->runAnim.name.empty());
  shot->isAutoFire = false;
  SetAxis(InputNames::Vertical, 1.0f);
  HoldButton(InputNames::Run1, true);
  AdvanceGameSeconds(1.0f);
  EXPECT_TRUE(session->player->GetComponent<playercontroller>()->running);
  EXPECT_FALSE(rifle->canfire);
  HoldButton(InputNames::Run1, false);
  SetAxis(InputNames::Vertical, 0.0f);

  std::vector<double> shots;
  HoldButton(InputNames::Fire1, true);
  for (int i = 0; i < 240 && shots.size() < 3; ++i) {
    const int before = rifle->currentammo;
    StepFrames(1);
    if (rifle->currentammo < before) shots.push_back(rt().time().time);
  }
  HoldButton(InputNames::Fire1, false);
  ASSERT_EQ(shots.size(), 3u);
  const double rate = rifle->fireAnim.length / rifle->fireAnimSpeed;
  EXPECT_LT(shots[1] - shots[0], rate + 0.1) << "the second shot waited";
  EXPECT_LT(shots[2] - shots[1], rate + 0.1);
}

}  // namespace
