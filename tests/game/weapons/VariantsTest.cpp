// The weapons that shoot or load their own way: the shotgun's shell-by-shell reload that keeps
// what is loaded, the rocket launcher's rocket gone at the shot and back a fifth into the reload,
// and the paired pistols firing in turn.
#include "game/profile/PrefsKeys.h"
#include "game/weapons/RPG.h"
#include "game/weapons/akimboShooter.h"
#include "game/weapons/shotgun.h"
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

TEST_F(VariantsTest, TheRocketGoesWithTheShotAndIsBackAFifthIntoTheReload) {
  RPG* g = Drawn<RPG>(22);
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(g->rocket);
  EXPECT_TRUE(g->rocket->activeSelf());
  g->fire();
  EXPECT_FALSE(g->rocket->activeSelf());
  EXPECT_NE(GameObject::Find("Rocket"), nullptr);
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
