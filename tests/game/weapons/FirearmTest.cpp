// The firearm: the refill on drawing, reloads with the dropped rounds, the low-ammo hint, the
// fire gate, pause, and the reload that holstering cuts short.
#include "game/player/GrenadeThrowHandlerScript.h"
#include "game/profile/PrefsKeys.h"
#include "tests/game/weapons/WeaponsFixture.h"

using namespace engine;
using namespace weapontest;

namespace {

class FirearmTest : public WeaponsFixture {
 protected:
  // Weapon 0 with a magazine of 20 and `reserve` rounds, drawn and settled.
  genericShooter* DrawnGun(int reserve = 200) {
    Spawn();
    genericShooter* g = Gun(0);
    g->currentammo = 20;
    g->ammo = reserve;
    WaitUntilDrawn(0);
    return g;
  }
  void TapReload() {
    HoldButton(InputNames::Reload, true);
    StepFrames(1);
    HoldButton(InputNames::Reload, false);
  }
  bool LowAmmoShown() const { return pc->lowAmmoTM && pc->lowAmmoTM->activeSelf(); }
  bool HeadFiring() const { return pc->headanimator->GetBool("isFiring"); }
};

TEST_F(FirearmTest, DrawingAFullWeaponStillRefillsItWithoutTheVoiceLine) {
  AddSound();
  genericShooter* g = DrawnGun();
  EXPECT_EQ(g->clipSize, 20);
  EXPECT_EQ(g->currentammo, 20);
  EXPECT_EQ(g->ammo, 180);
  EXPECT_EQ(inventory->WeaponsAmmo[0], 180);
  EXPECT_FALSE(voice->isPlaying());
}

TEST_F(FirearmTest, ReloadDropsTheRoundsLeftInTheMagazine) {
  struct Case {
    int left, reserve, magazineAfter, reserveAfter;
  };
  for (const Case& c : {Case{5, 200, 20, 180}, Case{5, 7, 7, 0}, Case{0, 30, 20, 10}}) {
    SCOPED_TRACE(c.reserve);
    Restart();
    AddSound();
    genericShooter* g = DrawnGun();
    g->currentammo = c.left;
    g->ammo = c.reserve;
    TapReload();
    EXPECT_TRUE(g->isreloading);
    EXPECT_FALSE(inventory->canswitch);
    EXPECT_FALSE(pc->canclimb);
    EXPECT_FALSE(g->canaim);
    EXPECT_TRUE(voice->isPlaying());  // the magazine was not full
    AdvanceGameSeconds(g->reloadAnim.length * 0.5f + 0.05f);
    EXPECT_EQ(g->currentammo, c.magazineAfter);
    EXPECT_EQ(g->ammo, c.reserveAfter);
    EXPECT_EQ(inventory->WeaponsAmmo[0], c.reserveAfter);
    EXPECT_TRUE(g->isreloading);
    AdvanceGameSeconds(g->reloadAnim.length * 0.5f);
    EXPECT_FALSE(g->isreloading);
    EXPECT_TRUE(inventory->canswitch);
    EXPECT_TRUE(pc->canclimb);
    EXPECT_TRUE(g->canaim);
  }
}

TEST_F(FirearmTest, LowAmmoHintFromTheShotThatLeavesHalfTheMagazine) {
  genericShooter* g = DrawnGun();
  HoldButton(InputNames::Fire1, true);
  const double start = rt().time().time;
  int shots = 0;
  for (int frame = 0; frame < 600 && g->currentammo > 9; ++frame) {
    const int before = g->currentammo;
    StepFrames(1);
    if (g->currentammo == before) continue;
    ++shots;
    EXPECT_EQ(LowAmmoShown(), g->currentammo <= 10) << "after " << shots << " shots";
  }
  EXPECT_EQ(shots, 11);
  // The fire clip sets the rate: one shot per clip, never two in a frame.
  EXPECT_GE(rt().time().time - start, 10 * g->fireAnim.length / g->fireAnimSpeed - 1e-3);
}

TEST_F(FirearmTest, EmptyMagazineReloadsByItselfAndAnEmptyReserveOnlyClicks) {
  AddSound();
  genericShooter* g = DrawnGun(25);
  HoldButton(InputNames::Fire1, true);
  AdvanceGameSeconds(20.0f);
  // 20 + 5 rounds fired, then nothing left to load.
  EXPECT_EQ(g->currentammo, 0);
  EXPECT_EQ(g->ammo, 0);
  EXPECT_FALSE(g->canreload);
  EXPECT_EQ(g->myAudioSource->clip, g->emptySound);  // the click
  // Rounds picked up later can be loaded again.
  inventory->PickAmmo(0, 30);
  AdvanceGameSeconds(g->reloadAnim.length + 0.1f);
  HoldButton(InputNames::Fire1, false);
  EXPECT_GT(g->currentammo, 0);
}

TEST_F(FirearmTest, GrenadeReleaseCallsTheHandlerAndHoldsTheWeaponDownForTheThrow) {
  genericShooter* g = DrawnGun();
  // The HUD's grenade button counts the throws off the profile's stock.
  PlayerPrefs::SetInt(prefs_keys::haveGrenades, 10);
  auto* button = GameObject::Create("GrenadeButton")->AddComponent<GrenadeThrowHandlerScript>();
  auto clicks = [button] { return 10 - button->grenadeCounter; };
  auto release = [&] {
    HoldButton(InputNames::ThrowGrenade, true);
    StepFrames(1);
    HoldButton(InputNames::ThrowGrenade, false);
    StepFrames(1);
  };
  release();
  EXPECT_EQ(clicks(), 1);
  EXPECT_TRUE(g->retract);
  HoldButton(InputNames::Fire1, true);
  AdvanceGameSeconds(0.5f);
  EXPECT_EQ(g->currentammo, 20);  // no shots while the weapon is down
  EXPECT_LT(g->transform()->localPosition().y, -0.3f);
  HoldButton(InputNames::Fire1, false);
  AdvanceGameSeconds(0.8f);
  EXPECT_FALSE(g->retract);
  EXPECT_TRUE(g->canfire);
  // One throw a second at most; none without grenades.
  inventory->lastGrenade = Time::timeSinceLevelLoad();
  release();
  EXPECT_EQ(clicks(), 1);
  AdvanceGameSeconds(1.1f);
  inventory->grenade = 0;
  release();
  EXPECT_EQ(clicks(), 1);
  inventory->grenade = 3;
  release();
  EXPECT_EQ(clicks(), 2);
}

TEST_F(FirearmTest, PausedFirearmDoesNothingButClearIsFiringDuringAReload) {
  genericShooter* g = DrawnGun();
  ui->isGamePause = true;
  HoldButton(InputNames::Fire1, true);
  HoldButton(InputNames::Aim, true);
  const Vector3 pose = g->transform()->localPosition();
  StepFrames(30);
  EXPECT_EQ(g->currentammo, 20);
  EXPECT_EQ(g->transform()->localPosition(), pose);
  EXPECT_EQ(g->nextField, g->normalFOV);

  HoldButton(InputNames::Fire1, false);
  HoldButton(InputNames::Aim, false);
  g->currentammo = 3;
  g->reload();
  ASSERT_TRUE(g->isreloading);
  pc->headanimator->SetBool("isFiring", true);
  StepFrames(1);
  EXPECT_FALSE(HeadFiring());
}

TEST_F(FirearmTest, HolsteringMidReloadKeepsTheMagazineAndFreesThePlayer) {
  genericShooter* g = DrawnGun();
  g->currentammo = 4;
  TapReload();
  ASSERT_TRUE(g->isreloading);
  inventory->SwitchWeaponWithIndex(3);
  AdvanceGameSeconds(0.6f);
  EXPECT_TRUE(pc->canclimb);
  inventory->SwitchWeaponWithIndex(0);
  WaitUntilDrawn(0);
  AdvanceGameSeconds(3.0f);
  // The abandoned reload is not resumed, and the refill of drawing is refused while its flag
  // stands: the weapon comes back with the magazine it had.
  EXPECT_EQ(g->currentammo, 4);
  EXPECT_FALSE(g->isreloading);
  EXPECT_TRUE(inventory->canswitch);
}

}  // namespace
