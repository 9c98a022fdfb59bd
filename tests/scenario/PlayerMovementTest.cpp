// The player in the first mission, driven through the touch controls: walks into the radio
// mast, climbs its ladder, steps off the top and is hurt by the fall.
#include "engine/physics/CharacterController.h"
#include "game/player/playercontroller.h"
#include "game/player/playerrotate.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"
#include "game/weapons/weaponselector.h"
#include "platform/touch_input/TouchButton.h"
#include "platform/touch_input/TouchControls.h"
#include "platform/touch_input/TouchJoystick.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class PlayerMovementTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    EnterFirstMission();
    LoadScene(content::kControllerScene, LoadSceneMode::Additive);
    auto* session = GameManagerScript::Instance.get();
    ASSERT_NE(session, nullptr);
    ASSERT_NE(session->player.get(), nullptr);
    player = session->player->GetComponent<playercontroller>();
    cc = session->player->GetComponent<CharacterController>();
    controls = touch_input::TouchControls::Instance.get();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(controls, nullptr);
    ASSERT_NE(controls->joystick(), nullptr);
  }
  Vector3 Feet() const { return player->transform()->position(); }
  // Frames until `done` holds; false when `seconds` of game time pass first.
  template <class F>
  bool RunUntil(F done, float seconds) {
    const int frames = static_cast<int>(seconds / frameSeconds);
    for (int i = 0; i < frames; ++i) {
      StepFrames(1);
      if (done()) return true;
    }
    return false;
  }

  playercontroller* player = nullptr;
  CharacterController* cc = nullptr;
  touch_input::TouchControls* controls = nullptr;
};

TEST_F(PlayerMovementTest, WalksIntoTheMastClimbsItsLadderAndIsHurtFallingOffTheTop) {
  StepFrames(30);
  ASSERT_TRUE(cc->isGrounded);
  EXPECT_NEAR(Feet().z, -32.0f, 0.05f);
  const float before = player->hitpoints;

  // Stick pushed forward: the mast's south face (z = -25) stops the 0.4 m capsule.
  controls->joystick()->SetValue({0, 1});
  EXPECT_FALSE(RunUntil([&] { return Feet().z > -25.3f; }, 4.0f));
  EXPECT_NEAR(Feet().z, -25.4f, 0.05f);
  EXPECT_TRUE(cc->isGrounded);
  EXPECT_TRUE(player->climbladder);  // standing in the ladder's volume, still on the ground

  // A hop gets the feet off the ground and the ladder takes over.
  controls->FindButton(InputNames::Jump)->Tap();
  ASSERT_TRUE(RunUntil([&] { return Feet().y > 1.0f; }, 2.0f));
  EXPECT_TRUE(GameManagerScript::Instance->playerRotator->climbing);
  EXPECT_TRUE(player->GetComponent<weaponselector>()->hideweapons);  // both hands on the rungs
  EXPECT_NEAR(Feet().z, -25.4f, 0.1f);
  ASSERT_TRUE(RunUntil([&] { return cc->isGrounded && Feet().y > 49.0f; }, 40.0f))
      << "stuck at " << Feet().y;
  EXPECT_NEAR(Feet().y, 50.0f, 0.1f);
  EXPECT_FLOAT_EQ(player->hitpoints, before);  // the step onto the top is no fall

  // On over the far edge and down 50 m.
  ASSERT_TRUE(RunUntil([&] { return !cc->isGrounded; }, 3.0f));
  ASSERT_TRUE(RunUntil([&] { return cc->isGrounded; }, 6.0f));
  EXPECT_NEAR(Feet().y, 0.0f, 0.1f);
  EXPECT_GT(player->airTime, player->falltreshold);
  // The landing frame also regenerates one frame's worth.
  const float fall = player->airTime * player->falldamage * 2.0f;
  EXPECT_NEAR(player->hitpoints, before - fall + player->regen * frameSeconds, 0.01f);
  EXPECT_LT(player->hitpoints, before - 300.0f);
}

}  // namespace

namespace {

TEST_F(PlayerMovementTest, TheSessionCanMoveAndKillThePlayerAndTheMissionFails) {
  StepFrames(10);
  auto* session = GameManagerScript::Instance.get();
  GameObject* target = GameObject::Create("RespawnPoint");
  target->transform()->SetPosition({10, 0.1f, -30});
  session->ResetPlayerFPSPosition(target->transform());
  StepFrames(10);
  EXPECT_NEAR(Feet().x, 10.0f, 0.05f);
  EXPECT_NEAR(Feet().z, -30.0f, 0.05f);
  EXPECT_TRUE(cc->isGrounded);
  // The bare teleport only switches the controller component off around the move.
  target->transform()->SetPosition({12, 0.1f, -30});
  session->ResetPlayerModelPosition(session->player, target->transform());
  StepFrames(10);
  EXPECT_NEAR(Feet().x, 12.0f, 0.05f);

  session->DoPlayerDie();
  StepFrames(1);
  EXPECT_FALSE(session->player->activeSelf());
  GameObject* body = GameObject::FindGameObjectWithTag("DeadPlayer");
  ASSERT_NE(body, nullptr);
  EXPECT_NEAR(body->transform()->position().x, 12.0f, 0.05f);
  auto* ui = GP_UIManagerScript::instance.get();
  ASSERT_NE(ui, nullptr);
  AdvanceGameSeconds(2.9f);
  EXPECT_EQ(ui->lastTriggeredScreen, -1);
  AdvanceGameSeconds(0.2f);
  EXPECT_EQ(ui->lastTriggeredScreen, 2);
}

}  // namespace

namespace {

// Standing on the mast's top after a short drop onto it (the landing's fall speed spent), then
// walking off its edge: 50 m of fall hurt as much as when jumping off.
TEST_F(PlayerMovementTest, WalkingOffTheMastAfterADropOntoItHurts) {
  StepFrames(10);
  auto* session = GameManagerScript::Instance.get();
  GameObject* top = GameObject::Create("MastTop");
  top->transform()->SetPosition({0, 50.7f, -24.0f});
  session->ResetPlayerModelPosition(session->player, top->transform());
  ASSERT_TRUE(RunUntil([&] { return cc->isGrounded && Feet().y > 49.9f; }, 2.0f));
  StepFrames(30);
  const float before = player->hitpoints;
  controls->joystick()->SetValue({0, 1});
  ASSERT_TRUE(RunUntil([&] { return !cc->isGrounded; }, 3.0f));
  ASSERT_TRUE(RunUntil([&] { return cc->isGrounded; }, 6.0f));
  controls->joystick()->SetValue({0, 0});
  EXPECT_NEAR(Feet().y, 0.0f, 0.1f);
  EXPECT_GT(player->airTime, 2.2f);  // 50 m from rest take 2.24 s at 20 m/s²
  const float fall = player->airTime * player->falldamage * 2.0f;
  EXPECT_NEAR(player->hitpoints, before - fall + player->regen * frameSeconds, 0.01f);
  EXPECT_LT(player->hitpoints, before - 300.0f);
}

class LadderWeaponTest : public PlayerMovementTest {
 protected:
  void SetUp() override {
    LoadScene(content::kMainMenuScene);
    PlayerPrefs::SetInt("PrimaryWeaponID", kRifle);
    PlayerMovementTest::SetUp();
    inventory = player->GetComponent<weaponselector>();
    AdvanceGameSeconds(1.0f);  // the rifle is drawn
    ASSERT_TRUE(Weapon(kRifle)->activeSelf());
  }
  GameObject* Weapon(int id) { return inventory->WeaponAt(id); }
  // Up to the mast's face with the stick, standing in the ladder's volume.
  void WalkToTheLadder() {
    controls->joystick()->SetValue({0, 1});
    RunUntil([&] { return Feet().z > -25.3f; }, 4.0f);
    ASSERT_TRUE(player->climbladder);
  }
  static constexpr int kRifle = 8;
  weaponselector* inventory = nullptr;
};

// The climb puts away the weapon in hand (the profile's rifle, not weapon 0) and the step off the
// ladder at the top brings the same one back, alone.
TEST_F(LadderWeaponTest, ClimbingPutsAwayTheWeaponInHandAndBringsItBack) {
  WalkToTheLadder();
  controls->FindButton(InputNames::Jump)->Tap();
  ASSERT_TRUE(RunUntil([&] { return Feet().y > 3.0f; }, 3.0f));
  EXPECT_FALSE(Weapon(kRifle)->activeSelf());
  EXPECT_FALSE(Weapon(0)->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return cc->isGrounded && Feet().y > 49.0f; }, 40.0f));
  controls->joystick()->SetValue({0, 0});
  AdvanceGameSeconds(1.0f);
  EXPECT_TRUE(Weapon(kRifle)->activeSelf());
  EXPECT_FALSE(Weapon(0)->activeSelf());
}

// A hop at the ladder's foot that is back on the ground before the weapon has been put away
// still brings the weapon back.
TEST_F(PlayerMovementTest, AShortHopAtTheLadderFootKeepsTheWeapon) {
  auto* inventory = player->GetComponent<weaponselector>();
  AdvanceGameSeconds(1.0f);
  GameObject* weapon = inventory->WeaponAt(inventory->currentweapon);
  ASSERT_TRUE(weapon && weapon->activeSelf());
  controls->joystick()->SetValue({0, 1});
  RunUntil([&] { return Feet().z > -25.3f; }, 4.0f);
  ASSERT_TRUE(player->climbladder);
  controls->joystick()->SetValue({0, 0});
  StepFrames(5);
  controls->FindButton(InputNames::Jump)->Tap();
  int hiddenFrames = 0;
  for (int i = 0; i < 120; ++i) {
    if (i == 2) controls->joystick()->SetValue({0, -1});  // down off the rungs at once
    StepFrames(1);
    if (inventory->hideweapons) ++hiddenFrames;
    if (i > 20 && cc->isGrounded) break;
  }
  controls->joystick()->SetValue({0, 0});
  ASSERT_GT(hiddenFrames, 0) << "the hop never reached the ladder";
  ASSERT_LT(hiddenFrames * frameSeconds, 0.15f) << "not a short hop";
  AdvanceGameSeconds(1.0f);
  EXPECT_TRUE(weapon->activeSelf());
}

}  // namespace
