// The autopilot plays from the boot scene as a person would: through the notice and the menus
// into the first mission, where it fights the soldiers it sees and wins.
#include <cstdint>
#include <memory>
#include <string>

#include "apps/autopilot/Autopilot.h"
#include "game/session/GameManagerScript.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class AutopilotTest : public gametest::GameTest {
 protected:
  std::shared_ptr<drovane::Autopilot> pilot = std::make_shared<drovane::Autopilot>();
  void SetUp() override { rt().input().AddDriver(pilot); }

  // The last lines of what the bot did, for a failure message.
  std::string LogTail(std::size_t lines = 25) const {
    const auto& log = pilot->log();
    std::string out;
    for (std::size_t i = log.size() > lines ? log.size() - lines : 0; i < log.size(); ++i)
      out += "  " + log[i] + "\n";
    return out;
  }
};

TEST_F(AutopilotTest, PlaysTheFirstMissionFromBootToTheResultsAndBackToTheMenu) {
  LoadScene(content::kBootScene);
  // Nothing but the virtual inputs and screen taps gets it into the mission.
  ASSERT_TRUE(WaitForScene(content::kGameplayScenes[0], 30.0f));
  int kills = 0;
  for (int i = 0; i < 60 * 120 && !pilot->missionOver(); ++i) {
    StepFrames(1);
    if (auto* session = GameManagerScript::Instance.get()) kills = session->totalKilledEnemies;
  }
  ASSERT_TRUE(pilot->missionOver()) << LogTail();
  EXPECT_TRUE(pilot->missionWon()) << LogTail();
  EXPECT_GT(kills, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Episode_0"), 1);
  // It watches the results count up before it leaves, so the coins are in by then.
  EXPECT_TRUE(WaitForScene(content::kMainMenuScene, 15.0f));
  EXPECT_GE(PlayerPrefs::GetInt("haveCoins"), kills * 400);
}

// Different draws of the first mission (wave sizes, soldier kinds, spawn points): a decent
// player wins every one of them, well inside the time a person would give it, and never
// stands about while soldiers are left.
class AutopilotSeedTest : public AutopilotTest,
                          public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(AutopilotSeedTest, WinsTheFirstMissionWithoutStalling) {
  Random::InitState(GetParam());
  LoadScene(content::kBootScene);
  ASSERT_TRUE(WaitForScene(content::kGameplayScenes[0], 30.0f));
  const float start = Time::time();
  int kills = 0, enemies = 0;
  for (int i = 0; i < 60 * 150 && !pilot->missionOver(); ++i) {
    StepFrames(1);
    if (auto* session = GameManagerScript::Instance.get()) {
      kills = session->totalKilledEnemies;
      enemies = session->totalInLevelEnemy;
    }
  }
  ASSERT_TRUE(pilot->missionOver())
      << "kills " << kills << "/" << enemies << " after " << Time::time() - start << " s\n"
      << LogTail();
  EXPECT_TRUE(pilot->missionWon()) << LogTail();
  EXPECT_FALSE(pilot->gaveUp()) << LogTail();
  EXPECT_LT(Time::time() - start, 120.0f);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutopilotSeedTest, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
