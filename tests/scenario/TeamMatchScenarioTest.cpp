// A team match from the main menu, played by the autopilot: the lobby, the battleground, kills
// of its own, the result screen's coins, and back in the menu at the battleground choice with
// one more match counted.
#include <memory>
#include <string>

#include "apps/autopilot/Autopilot.h"
#include "engine/ui/UIAutomation.h"
#include "game/profile/PrefsKeys.h"
#include "game/tdm/DTMManagerScript.h"
#include "game/tdm/TDMTimeHandlerScript.h"
#include "game/tdm/TDMVictoryDefeatScript.h"
#include "tests/support/GameTest.h"

using namespace engine;
namespace k = prefs_keys;

namespace {

class TeamMatchScenarioTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    drovane::Autopilot::Options options;
    options.teamMatch = true;
    pilot = std::make_shared<drovane::Autopilot>(options);
    rt().input().AddDriver(pilot);
  }
  std::shared_ptr<drovane::Autopilot> pilot;
};

TEST_F(TeamMatchScenarioTest, FromTheLobbyThroughAMatchToItsPayAndBackToTheMenu) {
  LoadScene(content::kBootScene);
  ASSERT_TRUE(WaitForScene(content::kMainMenuScene, 10.0f));
  const int coinsBefore = PlayerPrefs::GetInt(k::haveCoins);
  const int playedBefore = PlayerPrefs::GetInt(k::isTDMPlayed);
  ASSERT_TRUE(WaitForScene(content::kBattlegroundScenes[0], 30.0f));
  StepFrames(2);
  DTMManagerScript* match = DTMManagerScript::Instance.get();
  ASSERT_NE(match, nullptr);
  ASSERT_EQ(match->teamAplayersData.size(), 5u);
  // A short match: two minutes on the clock.
  auto* clock = Object::FindObjectOfType<TDMTimeHandlerScript>();
  ASSERT_NE(clock, nullptr);
  clock->time = 120.0f;
  int playerKills = 0, a = 0, b = 0;
  for (int i = 0; i < 60 * 130 && !pilot->missionOver(); ++i) {
    StepFrames(1);
    if (DTMManagerScript* m = DTMManagerScript::Instance.get()) {
      playerKills = m->teamAplayersData[1].playerKills;
      a = m->TeamAKills;
      b = m->TeamBKills;
    }
  }
  ASSERT_TRUE(pilot->missionOver());
  EXPECT_GT(playerKills, 0);
  EXPECT_EQ(pilot->missionWon(), a >= b);
  EXPECT_EQ(PlayerPrefs::GetInt(k::haveCoins) - coinsBefore,
            TDMVictoryDefeatScript::CoinsFor(a, b));
  EXPECT_EQ(PlayerPrefs::GetInt(k::isTDMPlayed), playedBefore + 1);
  // The autopilot reads the table, then takes the next-match button back to the menu.
  ASSERT_TRUE(WaitForScene(content::kMainMenuScene, 15.0f));
  StepFrames(2);
  GameObject* choice = UIAutomation::FindAny("MenuCanvas/Battlegrounds");
  EXPECT_TRUE(choice && choice->activeInHierarchy());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
