// The last soldier of a wave mission, killed as a player kills it: the shot becomes the
// slow-motion bullet, the game crawls with the controls hidden and the view cut short while it
// flies from the player's muzzle, and its arrival is the kill that wins the mission, with the
// victory, the tag and the results as after any other winning kill. A bullet whose soldier goes
// on the way, or whose scene is left, gives normal time back.
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"
#include "game/profile/PrefsKeys.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"
#include "game/weapons/raycastfire.h"
#include "game/weapons/slowmobullet.h"
#include "platform/tactical_ai/Soldier.h"
#include "tests/support/Combat.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class SlowMotionKillScenarioTest : public gametest::GameTest {
 protected:
  // Mission 1-1 down to its last soldier, standing, with the last-enemy flag up.
  tactical_ai::Soldier* DownToTheLast() {
    EnterMission(0);
    session = GameManagerScript::Instance.get();
    ui = GP_UIManagerScript::instance.get();
    if (!session || !ui) return nullptr;
    shot = session->player->GetComponentInChildren<raycastfire>(true);
    const int total = session->totalInLevelEnemy;
    const double until = rt().time().time + 300.0;
    while (session->totalKilledEnemies < total - 1 && rt().time().time < until) {
      if (gametest::LivingSoldiers().empty()) {
        StepFrames(1);
        continue;
      }
      StepFrames(10);  // a fresh soldier takes a few frames to stand up in the world
      auto living = gametest::LivingSoldiers();
      if (living.empty()) continue;
      EXPECT_TRUE(gametest::KillSoldier(shot, living.front()));
    }
    while (gametest::LivingSoldiers().empty() && rt().time().time < until)
      StepFrames(1);
    AdvanceGameSeconds(1.2f);  // the flag goes up a second after the last but one kill
    auto living = gametest::LivingSoldiers();
    return living.size() == 1 && session->_LastBullet ? living.front() : nullptr;
  }
  bool ControlsShown() const {
    for (const auto& c : ui->controllerUI)
      if (c && !c->activeSelf()) return false;
    return true;
  }
  float FarClip() const { return session->PlayerFpsCam->farClipPlane; }
  bool Shown(const std::string& path) {
    GameObject* go = UIAutomation::FindAny(path);
    return go && go->activeInHierarchy();
  }
  bool Won() const {
    const Color c = session->enemiesCounter->color;
    return c.r == 0.0f && c.g == 1.0f && c.b == 0.0f;
  }

  GameManagerScript* session = nullptr;
  GP_UIManagerScript* ui = nullptr;
  raycastfire* shot = nullptr;
};

TEST_F(SlowMotionKillScenarioTest, TheLastSoldierFallsToTheBulletAndTheMissionIsWonAndPaid) {
  tactical_ai::Soldier* last = DownToTheLast();
  ASSERT_NE(last, nullptr);
  const int total = session->totalInLevelEnemy;
  const int coins = PlayerPrefs::GetInt(prefs_keys::haveCoins);
  ASSERT_TRUE(ControlsShown());
  ASSERT_FLOAT_EQ(FarClip(), 100.0f);

  ASSERT_TRUE(gametest::ShootSoldier(shot, last, 50.0f));
  auto* bullet = Object::FindObjectOfType<slowmobullet>();
  ASSERT_NE(bullet, nullptr);
  const Ref<slowmobullet> flying(bullet);
  EXPECT_GT(Vec3::Distance(bullet->transform()->position(), last->transform()->position()), 5.0f)
      << "the bullet starts at the player's weapon";
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
  StepFrames(1);
  EXPECT_FALSE(ControlsShown());
  EXPECT_FLOAT_EQ(FarClip(), 5.0f);
  EXPECT_EQ(session->totalKilledEnemies, total - 1);  // the shot itself dealt nothing
  EXPECT_NE(last->state(), tactical_ai::SoldierState::Dead);
  // The crawl holds for two real seconds (the mission's slow-motion easing keeps off it), then
  // the flight's own pace.
  AdvanceRealSeconds(1.8f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.001f);
  AdvanceRealSeconds(0.3f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.025f);

  ASSERT_TRUE(gametest::FollowSlowMotionBullet());
  EXPECT_FALSE(flying);
  EXPECT_EQ(last->state(), tactical_ai::SoldierState::Dead);
  EXPECT_EQ(session->totalKilledEnemies, total);
  EXPECT_TRUE(Won());
  // The victory's own slow motion follows the bullet's normal time.
  EXPECT_LT(Time::timeScale(), 1.0f);
  StepFrames(1);
  EXPECT_TRUE(ControlsShown());
  EXPECT_FLOAT_EQ(FarClip(), 100.0f);

  AdvanceGameSeconds(2.6f);
  EXPECT_TRUE(Shown("GameplayCanvas/VictoryTag"));
  AdvanceRealSeconds(6.0f);
  ASSERT_TRUE(Shown("InGameUI/MissionComplete") || Shown("InGameUI/MissionCompleteBox"));
  const int pay = total * 400 + session->totalHeadshot * 600;
  EXPECT_EQ(PlayerPrefs::GetInt(prefs_keys::haveCoins), coins + pay);
  EXPECT_EQ(PlayerPrefs::GetInt("Episode_0"), 1);
}

// The soldier's body goes while the bullet is on its way (removed, as the level may remove it):
// normal time, the controls back, no kill counted, and the mission goes on.
TEST_F(SlowMotionKillScenarioTest, ABulletWhoseSoldierGoesOnTheWayGivesNormalTimeBack) {
  tactical_ai::Soldier* last = DownToTheLast();
  ASSERT_NE(last, nullptr);
  const int killed = session->totalKilledEnemies;
  ASSERT_TRUE(gametest::ShootSoldier(shot, last, 50.0f));
  ASSERT_TRUE(slowmobullet::lstbult);
  AdvanceRealSeconds(2.5f);
  Object::Destroy(last->transform()->root()->gameObject());
  StepFrames(2);
  EXPECT_FALSE(slowmobullet::lstbult);
  EXPECT_EQ(Object::FindObjectOfType<slowmobullet>(), nullptr);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(ControlsShown());
  EXPECT_FLOAT_EQ(FarClip(), 100.0f);
  EXPECT_EQ(session->totalKilledEnemies, killed);
  EXPECT_FALSE(Won());
}

// The mission is left while the bullet flies (a restart loads the scene afresh): the new mission
// starts at normal time with its controls and its full view.
TEST_F(SlowMotionKillScenarioTest, LeavingTheSceneMidFlightLeavesNothingBehind) {
  tactical_ai::Soldier* last = DownToTheLast();
  ASSERT_NE(last, nullptr);
  ASSERT_TRUE(gametest::ShootSoldier(shot, last, 50.0f));
  AdvanceRealSeconds(1.0f);
  const Ref<GameManagerScript> before(session);
  LoadScene(content::kGameplayScenes[0]);
  StepFrames(2);
  ASSERT_FALSE(before);
  EXPECT_EQ(Object::FindObjectOfType<slowmobullet>(), nullptr);
  EXPECT_FALSE(slowmobullet::lstbult);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  session = GameManagerScript::Instance.get();
  ui = GP_UIManagerScript::instance.get();
  ASSERT_TRUE(session && ui);
  EXPECT_TRUE(ControlsShown());
  EXPECT_FLOAT_EQ(FarClip(), 100.0f);
}

}  // namespace
