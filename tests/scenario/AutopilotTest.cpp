// The autopilot plays from the boot scene as a person would: through the notice and the menus
// into the first mission, where it fights the soldiers it sees and wins.
#include <memory>

#include "apps/autopilot/Autopilot.h"
#include "game/session/GameManagerScript.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class AutopilotTest : public gametest::GameTest {
 protected:
  std::shared_ptr<drovane::Autopilot> pilot = std::make_shared<drovane::Autopilot>();
  void SetUp() override { rt().input().AddDriver(pilot); }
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
  ASSERT_TRUE(pilot->missionOver());
  EXPECT_TRUE(pilot->missionWon());
  EXPECT_GT(kills, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Episode_0"), 1);
  // It watches the results count up before it leaves, so the coins are in by then.
  EXPECT_TRUE(WaitForScene(content::kMainMenuScene, 15.0f));
  EXPECT_GE(PlayerPrefs::GetInt("haveCoins"), kills * 400);
}

}  // namespace
