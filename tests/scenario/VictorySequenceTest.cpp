// The end of an episode mission in the real scene: who the last enemy is (a boss closes every
// fifth mission, the random draws bring ordinary soldiers), the order of the victory (last kill,
// slow motion, the item reward if the mission has one, the tag), slow motion that eases back when
// the player dies right after the winning kill, and results that pay once.
#include <climits>
#include <cstdint>

#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"
#include "game/ai/AIWrapperScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/session/EpisodeModeHandler.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"
#include "game/session/MissionFailedHandlerScript.h"
#include "game/session/SoloMissionCompleteAnimatorEventHandler.h"
#include "game/weapons/raycastfire.h"
#include "platform/tactical_ai/Soldier.h"
#include "tests/support/Combat.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

bool IsBoss(tactical_ai::Soldier* s) {
  auto* w = s->GetComponentInParent<AIWrapperScript>();
  return w && w->isBoss;
}

class VictorySequenceTest : public gametest::GameTest {
 protected:
  void Enter(int mission) {
    EnterMission(mission);
    session = GameManagerScript::Instance.get();
    ASSERT_NE(session, nullptr);
    shot = session->player->GetComponentInChildren<raycastfire>(true);
    ASSERT_NE(shot, nullptr);
  }
  // The victory turns the kill counter green.
  bool Won() const {
    const Color c = session->enemiesCounter->color;
    return c.r == 0.0f && c.g == 1.0f && c.b == 0.0f;
  }
  bool Shown(const std::string& path) {
    GameObject* go = UIAutomation::FindAny(path);
    return go && go->activeInHierarchy();
  }
  struct Kill {
    bool boss;
    std::size_t aliveWhenShot;  // soldiers standing when it was shot, itself included
  };
  // Kills the soldiers as they come, one at a time, until `count` kills or the victory.
  std::vector<Kill> KillUntil(int count) {
    std::vector<Kill> kills;
    const double until = rt().time().time + 400.0;
    while (session->totalKilledEnemies < count && !Won() && rt().time().time < until) {
      auto living = gametest::LivingSoldiers();
      if (living.empty()) {
        StepFrames(1);
        continue;
      }
      StepFrames(10);  // a fresh soldier takes a few frames to stand up in the world
      living = gametest::LivingSoldiers();
      if (living.empty()) continue;  // gone in those frames (a grenade, a blast)
      kills.push_back({IsBoss(living.front()), living.size()});
      EXPECT_TRUE(gametest::KillSoldier(shot, living.front()));
    }
    return kills;
  }

  GameManagerScript* session = nullptr;
  raycastfire* shot = nullptr;
};

TEST_F(VictorySequenceTest, TheRandomPoolHoldsNoBoss) {
  Enter(0);
  ASSERT_EQ(session->Enemies.size(), 5u);
  for (std::size_t i = 0; i < session->Enemies.size(); ++i) {
    SCOPED_TRACE(i);
    GameObject* copy = Instantiate(session->Enemies[i], {0, -50, 0}, Quat::identity);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->GetComponent<AIWrapperScript>()->isBoss);
    Object::DestroyImmediate(copy);
  }
}

// Mission 1-5 ends with its boss: every soldier before it is an ordinary one, the boss comes
// alone once they are all down, the HUD announces it, and its death is the mission's last count.
// Mission 1-4 has no boss at all.
TEST_F(VictorySequenceTest, EveryFifthMissionEndsWithItsBossBroughtLastAndAlone) {
  struct Case {
    int mission;
    bool boss;
  };
  for (Case c : {Case{4, true}, Case{3, false}}) {
    SCOPED_TRACE(c.mission);
    Restart();
    Enter(c.mission);
    const int total = session->totalInLevelEnemy;
    ASSERT_GT(total, 1);
    EXPECT_FALSE(Shown("GameplayCanvas/BossAlert"));
    const std::vector<Kill> kills = KillUntil(total);
    ASSERT_EQ(static_cast<int>(kills.size()), total);
    EXPECT_EQ(session->totalKilledEnemies, total);
    for (std::size_t i = 0; i + 1 < kills.size(); ++i)
      EXPECT_FALSE(kills[i].boss) << "kill " << i + 1 << " of " << total;
    EXPECT_EQ(kills.back().boss, c.boss);
    if (c.boss) {
      EXPECT_EQ(kills.back().aliveWhenShot, 1u);
    }
    EXPECT_TRUE(Won());
  }
}

TEST_F(VictorySequenceTest, TheBossIsAnnouncedOnTheHudWhenItComes) {
  Enter(4);
  const int total = session->totalInLevelEnemy;
  KillUntil(total - 1);
  ASSERT_EQ(session->totalKilledEnemies, total - 1);
  bool announced = false;
  for (int i = 0; i < 180 && gametest::LivingSoldiers().empty(); ++i) {
    StepFrames(1);
    announced = announced || Shown("GameplayCanvas/BossAlert");
  }
  auto living = gametest::LivingSoldiers();
  ASSERT_EQ(living.size(), 1u);
  EXPECT_TRUE(IsBoss(living.front()));
  EXPECT_TRUE(announced || Shown("GameplayCanvas/BossAlert"));
}

// Mission 1-2 grants two grenades: after the last kill the game slows, the reward panel comes
// a second later and freezes the game, and only its claim brings the victory tag.
TEST_F(VictorySequenceTest, TheItemRewardComesAfterTheSlowMotionAndBeforeTheTag) {
  Enter(1);
  PlayerPrefs::SetInt(prefs_keys::haveGrenades, 0);
  KillUntil(session->totalInLevelEnemy);
  ASSERT_TRUE(Won());
  EXPECT_LT(Time::timeScale(), 1.0f);
  EXPECT_FALSE(Shown("GameplayCanvas/RewardPanel"));
  AdvanceRealSeconds(1.1f);
  ASSERT_TRUE(Shown("GameplayCanvas/RewardPanel"));
  EXPECT_EQ(UIAutomation::ReadText("GameplayCanvas/RewardPanel/Caption"), "Get 2 Grenades.");
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  AdvanceRealSeconds(5.0f);
  EXPECT_FALSE(Shown("GameplayCanvas/VictoryTag"));  // the panel waits for the player
  Click("GameplayCanvas/RewardPanel/Claim");
  EXPECT_EQ(PlayerPrefs::GetInt(prefs_keys::haveGrenades), 2);
  EXPECT_FALSE(Shown("GameplayCanvas/RewardPanel"));
  EXPECT_TRUE(Shown("GameplayCanvas/VictoryTag"));
  AdvanceRealSeconds(2.5f);
  EXPECT_TRUE(Shown("InGameUI/MissionComplete") || Shown("InGameUI/MissionCompleteBox"));
}

// The player dies a frame after the winning kill: slow motion still eases back within two
// seconds, the tag comes about 3.4 s after the kill (1 s of game time while easing back, then
// 1.5 s at full speed) and the won mission's results follow; the death comes too late to fail it.
TEST_F(VictorySequenceTest, SlowMotionEasesBackWhenThePlayerDiesRightAfterTheWinningKill) {
  Enter(3);
  KillUntil(session->totalInLevelEnemy);
  ASSERT_TRUE(Won());
  const double killedAt = rt().time().realtimeSinceStartup;
  StepFrames(1);
  session->DoPlayerDie();
  double fullSpeedAt = -1, tagAt = -1;
  while (tagAt < 0 && rt().time().realtimeSinceStartup - killedAt < 10.0) {
    StepFrames(1);
    const double t = rt().time().realtimeSinceStartup - killedAt;
    if (fullSpeedAt < 0 && Time::timeScale() >= 1.0f) fullSpeedAt = t;
    if (Shown("GameplayCanvas/VictoryTag")) tagAt = t;
  }
  EXPECT_FALSE(session->player->activeSelf());
  ASSERT_GT(fullSpeedAt, 0.0) << "slow motion never eased back";
  EXPECT_LT(fullSpeedAt, 2.05);
  ASSERT_GT(tagAt, 0.0) << "no victory tag within 10 s of the kill";
  EXPECT_NEAR(tagAt, 3.4, 0.2);
  AdvanceRealSeconds(6.0f);
  EXPECT_TRUE(Shown("InGameUI/MissionComplete"));
  EXPECT_FALSE(Shown("InGameUI/MissionFailed"));
}

// The failed screen pays the kill once, however many times its coin count is asked for, and a
// balance at the limit wraps as a 32-bit counter does.
TEST_F(VictorySequenceTest, TheResultsPayOnceAndTheCoinsWrapAtTheLimit) {
  Enter(0);
  KillUntil(1);
  ASSERT_EQ(session->totalKilledEnemies, 1);
  const int start = INT_MAX - 100;
  PlayerPrefs::SetInt(prefs_keys::haveCoins, start);
  session->DoPlayerDie();
  AdvanceRealSeconds(7.0f);
  ASSERT_TRUE(Shown("InGameUI/MissionFailed"));
  const int paid =
      static_cast<int>(static_cast<std::int64_t>(start) + 400 - (std::int64_t{1} << 32));
  EXPECT_EQ(PlayerPrefs::GetInt(prefs_keys::haveCoins), paid);
  GameObject* screen = UIAutomation::FindAny("InGameUI/MissionFailed");
  screen->GetComponent<SoloMissionCompleteAnimatorEventHandler>()->AddRewardCounter();
  screen->SendMessage("AddReward");
  AdvanceRealSeconds(1.0f);
  EXPECT_EQ(PlayerPrefs::GetInt(prefs_keys::haveCoins), paid);
  EXPECT_EQ(UIAutomation::ReadText("InGameUI/MissionFailed/Coins"), "400");
}

}  // namespace
