// The weapons that shoot or load their own way: the shotgun's shell-by-shell reload that keeps
// what is loaded and its last shell fired without a pump, the bolt that only a rifle set to eject
// works, the rocket launcher's rocket gone at the shot and back a fifth into the reload, and the
// paired pistols firing in turn.
#include "game/profile/PrefsKeys.h"
#include "game/weapons/RPG.h"
#include "game/weapons/RocketProjectile.h"
#include "game/weapons/akimboShooter.h"
#include "game/weapons/shotgun.h"
#include "game/weapons/sniper.h"
#include "tests/game/weapons/WeaponsFixture.h"

using namespace engine;
using namespace weapontest;

namespace {

class VariantsTest : public WeaponsFixture {
 protected:
  template <class T>
  T* Drawn(int id) {
    PlayerPrefs::SetInt(prefs_keys::PrimaryWeaponID, id);
    Spawn();
    WaitUntilDrawn(id);
    return dynamic_cast<T*>(Gun(id));
  }
  // Frames for `seconds` of game time; true if `clip` played in any of them.
  bool Plays(genericShooter* g, const AnimationClip& clip, float seconds) {
    bool played = false;
    for (float t = 0.0f; t < seconds; t += frameSeconds) {
      StepFrames(1);
      played = played || g->myanimation->IsPlaying(clip.name);
    }
    return played;
  }
};

TEST_F(VariantsTest, TheShotgunLoadsShellByShellAndKeepsWhatIsLoaded) {
  shotgun* g = Drawn<shotgun>(2);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->clipSize, 6);
  g->currentammo = 4;
  g->ammo = 20;
  g->reload();
  EXPECT_TRUE(g->isreloading);
  AdvanceGameSeconds(g->toreloadAnim.length + g->reloadonceAnim.length * 0.5f);
  EXPECT_EQ(g->currentammo, 5);  // the four stayed, one went in
  AdvanceGameSeconds(g->reloadonceAnim.length * 1.5f + g->reloadlastAnim.length + 0.1f);
  EXPECT_EQ(g->currentammo, 6);
  EXPECT_EQ(g->ammo, 18);
  EXPECT_FALSE(g->isreloading);
}

// The last shell goes without a pump; the empty tube's next request (every frame's, once the
// fire clip is over) is the reload.
TEST_F(VariantsTest, TheLastShellFiresWithoutAPumpAndTheNextRequestReloads) {
  shotgun* g = Drawn<shotgun>(2);
  ASSERT_NE(g, nullptr);
  g->currentammo = 1;
  g->ammo = 10;
  g->fire();
  EXPECT_EQ(g->currentammo, 0);
  EXPECT_FALSE(g->isreloading);  // the fire clip still plays
  EXPECT_FALSE(Plays(g, g->pumpAnim, g->fireAnim.length + g->pumpAnim.length + 0.1f));
  EXPECT_TRUE(g->isreloading);
  EXPECT_EQ(g->ammo + g->currentammo, 10);  // nothing fired on the empty tube
}

// The bolt is worked after a shot and at the end of a reload only on a rifle set to eject.
TEST_F(VariantsTest, OnlyARifleSetToEjectWorksTheBolt) {
  sniper* g = Drawn<sniper>(18);
  ASSERT_NE(g, nullptr);
  for (bool eject : {true, false}) {
    SCOPED_TRACE(eject);
    g->isEjectShell = eject;
    g->currentammo = 3;
    g->fire();
    ASSERT_EQ(g->currentammo, 2);
    EXPECT_EQ(Plays(g, g->ejectshellAnim, g->fireAnim.length + g->ejectshellAnim.length + 0.2f),
              eject);
    g->reload();
    ASSERT_TRUE(g->isreloading);
    EXPECT_EQ(Plays(g, g->ejectshellAnim, g->reloadAnim.length + g->ejectshellAnim.length + 0.2f),
              eject);
    EXPECT_FALSE(g->isreloading);
    EXPECT_EQ(g->currentammo, g->clipSize);
  }
}

TEST_F(VariantsTest, TheRocketGoesWithTheShotAndIsBackAFifthIntoTheReload) {
  RPG* g = Drawn<RPG>(22);
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(g->rocket);
  EXPECT_TRUE(g->rocket->activeSelf());
  g->fire();
  EXPECT_FALSE(g->rocket->activeSelf());
  GameObject* flying = GameObject::Find("Rocket");
  ASSERT_NE(flying, nullptr);
  // Its blast names the player on the soldiers it hits, as a grenade's does.
  EXPECT_EQ(flying->GetComponent<RocketProjectile>()->attackerID, shot->playerID);
  for (int i = 0; i < 600 && !g->isreloading; ++i)
    StepFrames(1);
  ASSERT_TRUE(g->isreloading);
  AdvanceGameSeconds(g->reloadAnim.length * 0.15f);
  EXPECT_FALSE(g->rocket->activeSelf());
  AdvanceGameSeconds(g->reloadAnim.length * 0.1f);
  EXPECT_TRUE(g->rocket->activeSelf());
}

TEST_F(VariantsTest, PairedPistolsFireInTurnFromTheFirst) {
  akimboShooter* g = Drawn<akimboShooter>(14);
  ASSERT_NE(g, nullptr);
  g->clipSize = 7;
  g->currentammo = 7;
  std::vector<bool> fromSecond;
  for (int n = 0; n < 4; ++n) {
    const bool second = g->fireleft;
    const int before = g->currentammo;
    for (int i = 0; i < 120 && g->currentammo == before; ++i) {
      g->fire();
      StepFrames(1);
    }
    ASSERT_EQ(g->currentammo, before - 1);
    fromSecond.push_back(second);
  }
  EXPECT_EQ(fromSecond, (std::vector<bool>{false, true, false, true}));
  // Down to 3 on the second pistol's shot: the hint waits for the first pistol.
  EXPECT_FALSE(pc->lowAmmoTM && pc->lowAmmoTM->activeSelf());
}

}  // namespace
