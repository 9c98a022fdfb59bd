// The player controller's movement rules, health, damage and death on the real template.
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerDyingHandlerScript.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/session/GameManagerScript.h"
#include "tests/game/player/PlayerFixture.h"

using namespace engine;
using namespace playertest;

namespace {

// Checks the controller by setting its fields or scripted input, stepping whole frames and reading
// back speed, position, health and hints. Table-driven tests call Restart before each case, so no
// stance, session or health carries over. Where a test needs a session, a mode holder or the UI,
// it adds them before the player spawns. Several tests set regen to 0, because regeneration would
// otherwise shift the exact hitpoints they compare.
class PlayerControllerTest : public PlayerFixture {};

// Walking is 4, running 8 and crouching 1. Firing cancels the run inputs, and a crouch beats Run1
// as well, so that case stays at 1.
TEST_F(PlayerControllerTest, SpeedFollowsTheRunInputsAndFiringNeverRuns) {
  struct Case {
    const char* what;
    std::vector<const char*> held;
    bool autoRun;
    bool crouched;
    float vertical;
    float speed;
  } cases[] = {
      {"walk", {}, false, false, 1, 4},
      {"Run1", {"Run1"}, false, false, 1, 8},
      {"Run2 alone pushes forward", {"Run2"}, false, false, 0, 8},
      {"auto-run while moving forward", {}, true, false, 1, 8},
      {"Run1 and Run2 while firing", {"Run1", "Run2", "Fire1"}, false, false, 1, 4},
      {"Run2 while firing", {"Run2", "Fire1"}, false, false, 0, 4},
      {"auto-run while firing", {"Fire1"}, true, false, 1, 4},
      {"Run2 crouched creeps forward", {"Run2"}, false, true, 0, 1},
      {"Run1 crouched", {"Run1"}, false, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    SpawnGrounded();
    pc->isRun = c.autoRun;
    pc->crouching = c.crouched;
    SetAxis("Vertical", c.vertical);
    for (const char* b : c.held)
      HoldButton(b, true);
    StepFrames(30);
    EXPECT_FLOAT_EQ(pc->speed, c.speed);
    EXPECT_EQ(pc->running, c.speed == 8.0f);
    // Every case walks forward (Run2 supplies the push itself), at the chosen speed.
    const float z = Feet().z;
    // Sixty frames make one second, so the distance covered in z equals the speed: about 8 units
    // for a run, 1 for a crouch. The 30 frames before let the speed settle.
    StepFrames(60);
    EXPECT_NEAR(Feet().z - z, c.speed, 0.1f);
    EXPECT_NEAR(Feet().x, 0.0f, 1e-3f);
  }
}

TEST_F(PlayerControllerTest, CrouchNeedsHeadRoomInBothDirections) {
  struct Case {
    const char* what;
    float ceiling;  // underside above the feet; 0 = open sky
    bool startCrouched;
    bool crouchedAfter;
  } cases[] = {
      {"open sky, down", 0, false, true},        {"open sky, up", 0, true, false},
      {"high ceiling, down", 2.5f, false, true}, {"ceiling at 2.1, down", 2.1f, false, false},
      {"ceiling at 1.5, up", 1.5f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    GP_UIManagerScript* ui = AddUi();
    // The box is 1 unit thick and centred half a unit above the wanted height, so 2.1 puts its
    // underside at 2.1, which is already too low to allow a crouch.
    if (c.ceiling > 0) Box("Ceiling", {0, c.ceiling + 0.5f, 0}, {10, 1, 10});
    Spawn();
    pc->crouching = c.startCrouched;
    StepFrames(5);
    ASSERT_TRUE(cc->isGrounded);
    // Primed to match the stance, so the refused cases also show that the button keeps its old
    // state.
    ui->crouchButtonShowsCrouched = c.startCrouched;
    script().TapButton("Crouch");
    StepFrames(2);
    EXPECT_EQ(pc->crouching, c.crouchedAfter);
    EXPECT_EQ(ui->crouchButtonShowsCrouched, c.crouchedAfter);
    EXPECT_FLOAT_EQ(cc->height, c.crouchedAfter ? pc->crouchHeight : pc->normalHeight);
    // The centre has to follow at half the height, or the capsule's bottom would no longer sit at
    // the feet.
    EXPECT_FLOAT_EQ(cc->center.y, cc->height * 0.5f);
    EXPECT_EQ(pc->canrun, !c.crouchedAfter);
    // The camera sinks to (or rises to) the stance's height.
    StepFrames(120);
    EXPECT_NEAR(camera->localPosition().y,
                c.crouchedAfter ? pc->cameralowposition : pc->camerahighposition, 0.01f);
  }
}

// Exactly 2 s of air time is still free. Beyond that the whole time counts, not just the excess:
// with falldamage at 50 the expected loss is 100 a second, so 2.5 s costs 250.
TEST_F(PlayerControllerTest, LandingHurtsOnlyAfterMoreThanTheFallThreshold) {
  struct Case {
    float airTime;
    bool invincible;
    float damage;
  } cases[] = {{2.0f, false, 0}, {3.0f, false, 300}, {2.5f, false, 250}, {3.0f, true, 0}};
  // A power-of-two frame keeps the air time exact.
  frameSeconds = 1.0f / 64.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.airTime);
    Restart();
    auto* session = GameObject::Create("GameManager")->AddComponent<GameManagerScript>();
    session->isInvincible = c.invincible;
    Spawn({0, 0.02f, 0});
    pc->regen = 0;
    pc->falldamage = 50;
    // Airborne until this frame, which lands: it adds the frame to the air time.
    pc->airTime = c.airTime - frameSeconds;
    // In 1/64 s a fall speed of 5 covers about 0.078 units, more than the 0.02 gap left at spawn,
    // so this one frame reaches the floor.
    pc->moveDirection.y = -5;
    StepFrames(1);
    ASSERT_TRUE(cc->isGrounded);
    EXPECT_FLOAT_EQ(pc->airTime, c.airTime);
    EXPECT_FLOAT_EQ(pc->hitpoints, 1000.0f - c.damage);
  }
}

// A tenth of 25 is 2.5 and goes to 2, while 35 gives 3.5 and goes to 4. A player with 1 hitpoint
// left reads 0 while still alive.
TEST_F(PlayerControllerTest, HealthTextIsATenthRoundedHalfToEven) {
  struct Case {
    float hitpoints;
    const char* text;
  } cases[] = {{1000, "100"}, {25, "2"}, {35, "4"}, {994, "99"}, {996, "100"}, {1, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hitpoints);
    Restart();
    Spawn();
    pc->regen = 0;
    pc->hitpoints = c.hitpoints;
    StepFrames(1);
    EXPECT_EQ(pc->healthtext->text, c.text);
    // The bars use the unrounded health, so 994 fills 0.994 although the text says 99.
    for (auto& bar : pc->healthBar)
      EXPECT_FLOAT_EQ(bar->GetFillAmount(), c.hitpoints / 1000.0f);
  }
}

TEST_F(PlayerControllerTest, RegenerationStopsAtFullHealthNeverPastIt) {
  SpawnGrounded();
  // One frame of regeneration is worth 100/60, about 1.67, which would take 999 past 1000 without
  // the cap.
  pc->hitpoints = 999.0f;
  StepFrames(1);
  EXPECT_FLOAT_EQ(pc->hitpoints, 1000.0f);
  StepFrames(30);
  EXPECT_FLOAT_EQ(pc->hitpoints, 1000.0f);
  EXPECT_EQ(pc->healthtext->text, "100");
}

TEST_F(PlayerControllerTest, TheJumpGateCountsFromTheLastAirborneFrame) {
  SpawnGrounded();
  AdvanceGameSeconds(1.5f);  // past the first gate
  HoldButton("Jump", true);
  std::vector<float> takeOffs;
  float lastAirborne = -1.0f;
  for (int i = 0; i < 300 && takeOffs.size() < 2; ++i) {
    const bool groundedBefore = cc->isGrounded;
    StepFrames(1);
    // After the first take-off, a frame that began in the air moves the mark on; the landing frame
    // is the last to do so.
    if (!groundedBefore && takeOffs.size() == 1) lastAirborne = Time::time();
    // A take-off is a frame that began grounded and ended with the full jump speed. The 0.05 s
    // gap, three frames, keeps one jump from being counted twice if the grounded flag lingers.
    if (groundedBefore && pc->moveDirection.y == pc->jumpHeight &&
        (takeOffs.empty() || Time::time() - takeOffs.back() > 0.05f))
      takeOffs.push_back(Time::time());
  }
  ASSERT_EQ(takeOffs.size(), 2u);
  ASSERT_GT(lastAirborne, takeOffs[0]);
  // Not 1.5 s after the take-off: 1.5 s after the last frame in the air.
  EXPECT_GT(takeOffs[1] - takeOffs[0], pc->jumpinterval + 0.1f);
  EXPECT_GT(takeOffs[1], lastAirborne + pc->jumpinterval);
  // A jump can start only on a frame, so it may come up to one frame after the gate opens; the
  // extra half frame absorbs rounding.
  EXPECT_LE(takeOffs[1], lastAirborne + pc->jumpinterval + 1.5f * frameSeconds);
}

// Stands in for the recoil camera's look component, to see whether the kick arrived.
class RecoilRecorder : public Behaviour {
  ENGINE_COMPONENT(RecoilRecorder, Behaviour)

 public:
  std::vector<float> kicks;
  // Registers the method under its name, so that a message reaches it without the sender knowing
  // this type. The string has to match the one that is sent.
  static void DeclareOperations(OperationBuilder<RecoilRecorder>& ops) {
    ops.Add("dorecoil", &RecoilRecorder::dorecoil);
  }
  void dorecoil(float v) { kicks.push_back(v); }
};

TEST_F(PlayerControllerTest, DamageHurtsKicksAndNeverRepeatsAHurtSound) {
  SpawnGrounded();
  auto* kicks = camera->gameObject()->AddComponent<RecoilRecorder>();
  AudioSource* voice = pc->myAudioSource2.get();
  std::vector<std::string> played;
  const int before = voice->oneShotCount();
  pc->Damage(30.0f);
  EXPECT_EQ(voice->oneShotCount(), before + 1);
  // The clip just played sits in slot 0, so the name there tells which one it was.
  played.push_back(pc->hurtsounds[0]->name);
  StepFrames(1);
  for (int i = 1; i < 12; ++i) {
    pc->gameObject()->SendMessage("Damage", 30.0f);
    played.push_back(pc->hurtsounds[0]->name);
    StepFrames(1);
  }
  EXPECT_TRUE(pc->damageScreen->GetBool("isHit"));
  ASSERT_EQ(kicks->kicks.size(), 12u);
  EXPECT_FLOAT_EQ(kicks->kicks[0], 10.0f);
  for (std::size_t i = 1; i < played.size(); ++i)
    EXPECT_NE(played[i], played[i - 1]) << "hurt sound " << i;
  // Twelve hits of 30 take 360 and twelve frames of regeneration give back 20, which leaves 660.
  EXPECT_NEAR(pc->hitpoints, 1000.0f - 12 * 30.0f + 12 * 100.0f / 60.0f, 0.01f);
  EXPECT_GE(voice->pitch, 0.9f);
  EXPECT_LE(voice->pitch, 1.0f);
}

TEST_F(PlayerControllerTest, DamageWhileInvincibleDoesNothingAtAll) {
  auto* session = GameObject::Create("GameManager")->AddComponent<GameManagerScript>();
  session->isInvincible = true;
  SpawnGrounded();
  auto* kicks = camera->gameObject()->AddComponent<RecoilRecorder>();
  const std::string last = pc->hurtsounds[0]->name;
  const int sounds = pc->myAudioSource2->oneShotCount();  // the landing at spawn
  pc->Damage(500.0f);
  pc->gameObject()->SendMessage("Damage", 80.0f);
  EXPECT_FLOAT_EQ(pc->hitpoints, 1000.0f);
  EXPECT_TRUE(kicks->kicks.empty());
  EXPECT_EQ(pc->myAudioSource2->oneShotCount(), sounds);
  EXPECT_EQ(pc->hurtsounds[0]->name, last);
  EXPECT_FALSE(pc->damageScreen->GetBool("isHit"));
}

TEST_F(PlayerControllerTest, DeathLeavesTheModesBodyAndOnlySoloPlayFailsTheMission) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    Restart();
    auto* holder = GameObject::Create("Holder")->AddComponent<MMDataPersistenceHolderScript>();
    holder->selectedMode = mode;
    GP_UIManagerScript* ui = AddUi();
    SpawnGrounded();
    GameObject* player = pc->gameObject();
    const Vector3 where = Feet();
    pc->hitpoints = -1.0f;
    StepFrames(1);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_TRUE(pc->damageScreen->GetBool("isDeath"));
    GameObject* dead = GameObject::Find(mode == 1 ? "TDM_DeadPlayer" : "DeadPlayer");
    ASSERT_NE(dead, nullptr);
    EXPECT_TRUE(dead->CompareTag("DeadPlayer"));
    EXPECT_NEAR(Vec3::Distance(dead->transform()->position(), where), 0.0f, 1e-4f);
    EXPECT_EQ(ui->tdmPlayerUIShown, mode != 1);
    // The failed screen comes 3 s later, in solo play only.
    AdvanceGameSeconds(2.9f);
    // Looking at 2.9 s and again at 3.1 s pins the delay from both sides.
    EXPECT_EQ(ui->lastTriggeredScreen, -1);
    AdvanceGameSeconds(0.2f);
    EXPECT_EQ(ui->lastTriggeredScreen, mode == 0 ? 2 : -1);
    // Only the solo body carries the failed-screen handler.
    EXPECT_EQ(Object::FindObjectsOfType<PlayerDyingHandlerScript>().size(), mode == 0 ? 1u : 0u);
  }
}

// The hint needs a kit and health between 300 and 500, ends excluded: 400 and 450 show it, 300 and
// 500 do not. The saved flag changes only when the hint was shown, so a refused case leaves it for
// later.
TEST_F(PlayerControllerTest, LowHealthHintShowsOnceWithAKitInTheBag) {
  struct Case {
    float hitpoints;
    int kits;
    bool shown;
  } cases[] = {{400, 1, true}, {400, 0, false}, {500, 1, false}, {300, 1, false}, {450, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hitpoints);
    Restart();
    PlayerPrefs::SetInt(prefs_keys::haveHealthKit, c.kits);
    PlayerPrefs::SetInt(prefs_keys::insulinTutorial, 0);
    Spawn();
    pc->regen = 0;
    pc->hitpoints = c.hitpoints;
    StepFrames(1);
    EXPECT_EQ(pc->insulinTutorial[0]->activeSelf(), c.shown);
    EXPECT_EQ(PlayerPrefs::GetInt(prefs_keys::insulinTutorial), c.shown ? 1 : 0);
  }
  // Once seen, never again.
  Restart();
  // The same 400 hitpoints and one kit that showed the hint above, so the saved flag alone holds
  // it back.
  PlayerPrefs::SetInt(prefs_keys::haveHealthKit, 1);
  PlayerPrefs::SetInt(prefs_keys::insulinTutorial, 1);
  Spawn();
  pc->regen = 0;
  pc->hitpoints = 400;
  StepFrames(1);
  EXPECT_FALSE(pc->insulinTutorial[0]->activeSelf());
}

TEST_F(PlayerControllerTest, AmmoHintsFollowTheFirearm) {
  Spawn();
  pc->IsLowAmmo(true);
  EXPECT_TRUE(pc->lowAmmoTM->activeSelf());
  // Put up by hand first: IsReloading(true) has to leave it up while taking the low-ammo hint
  // down, and IsReloading(false) has to take it down.
  pc->reloadingTM->SetActive(true);
  pc->IsReloading(true);
  EXPECT_FALSE(pc->lowAmmoTM->activeSelf());
  EXPECT_TRUE(pc->reloadingTM->activeSelf());
  pc->IsReloading(false);
  EXPECT_FALSE(pc->reloadingTM->activeSelf());
}

}  // namespace
