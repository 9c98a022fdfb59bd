// The episode screen's unlock rule and the mission list's states, in the real menu.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"
#include "game/frontend/EnvSelectionScript.h"
#include "game/frontend/EpisodeMissionSelectionScript.h"
#include "game/frontend/LevelSelectionHandler.h"
#include "game/frontend/MissionSelectionScreen.h"
#include "game/tdm/MultiplayerHandlerScript.h"
#include "tests/game/frontend/MenuFixture.h"

using namespace engine;

namespace {

class SelectionTest : public frontendtest::MenuFixture {
 protected:
  void SetUp() override { EnterMenu(); }
  // The screen reads progress and writes unlock flags as it opens, so a test sets its PlayerPrefs
  // before calling this.
  void OpenMissionScreen() {
    Click("MenuCanvas/TopBar/Map");
    Click("MenuCanvas/Map/Campaign");
    Click("MenuCanvas/Map/Play");
  }
  // Looks at the whole parent chain, so an object on a hidden screen counts as inactive. A path
  // that is not found also gives false, which means a false result alone does not prove that the
  // object exists.
  static bool Active(const std::string& path) {
    GameObject* go = UIAutomation::FindAny(path);
    return go && go->activeInHierarchy();
  }
};

// Progress in Episode_N opens the episode after it through the key IsEpisode_N+1. Six is just too
// little and seven is enough: episode 0 at 7 sets IsEpisode_1, and episode 3 at 9 sets
// IsEpisode_4.
TEST_F(SelectionTest, SevenClearedMissionsOpenTheNextEpisode) {
  struct Case {
    const char* name;
    int episode, progress;
    const char* opened;  // the key the screen writes, or null
  };
  const Case cases[] = {
      {"six cleared: nothing", 0, 6, nullptr},
      {"seven cleared open episode 1", 0, 7, "IsEpisode_1"},
      {"episode 3 opens the locked fifth", 3, 9, "IsEpisode_4"},
      {"the last episode writes a flag nothing reads", 4, 7, "IsEpisode_5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Loads the menu again for every row, which also renews the fixture's pointers to the handler,
    // holder and sound.
    EnterMenu();
    // Stored values outlast the scene load. Without this reset the third row's Episode_3 = 9 and
    // its open fifth episode would still be there in the fourth row.
    for (int e = 0; e < 5; ++e)
      PlayerPrefs::SetInt("Episode_" + std::to_string(e), 0);
    PlayerPrefs::SetInt("IsEpisode_1", 0);
    PlayerPrefs::SetInt("IsEpisode_4", 0);
    PlayerPrefs::SetInt("IsEpisode_5", 0);
    PlayerPrefs::SetInt("Episode_" + std::to_string(c.episode), c.progress);
    OpenMissionScreen();
    // The test for null comes first because a std::string may not be compared with a null pointer.
    // With no key expected, all three must read 0.
    for (const char* key : {"IsEpisode_1", "IsEpisode_4", "IsEpisode_5"})
      EXPECT_EQ(PlayerPrefs::GetInt(key), c.opened && std::string(key) == c.opened ? 1 : 0) << key;
    // A locked episode shows its lock and takes no click.
    const bool fifthOpen = PlayerPrefs::GetInt("IsEpisode_4") != 0;
    // The flag was read after the screen opened, so the lock is compared with what the screen
    // itself has just decided. Among these rows it is open in the third.
    EXPECT_EQ(Active("Episodes/Episode_4/Lock"), !fifthOpen);
    EXPECT_EQ(UIAutomation::CanClick("Episodes/Episode_4"), fifthOpen);
  }
}

// Progress is the index of the next mission, while the button names count from 1. At progress 3,
// Mission_1 to Mission_3 are cleared, Mission_4 is new and preselected, and Mission_5 and
// Mission_6 are locked.
TEST_F(SelectionTest, MissionListAtProgressZeroAndThree) {
  for (int progress : {0, 3}) {
    SCOPED_TRACE(progress);
    EnterMenu();
    PlayerPrefs::SetInt("Episode_2", progress);
    OpenMissionScreen();
    Click("Episodes/Episode_2");
    EXPECT_EQ(holder->selectedEpisode, 2);
    // Cleared missions open without the marker, the next one new (and the one Play starts),
    // the rest locked.
    for (int k = 0; k < 6; ++k) {
      const std::string button = "Missions/Mission_" + std::to_string(k + 1);
      EXPECT_EQ(UIAutomation::CanClick(button), k <= progress) << button;
      EXPECT_EQ(Active(button + "/New"), k == progress) << button;
      // Status is hidden on the new mission alone. Cleared and locked missions both show it, so it
      // cannot be used to tell those two apart.
      EXPECT_EQ(Active(button + "/Status"), k != progress) << button;
    }
    EXPECT_EQ(UIAutomation::ReadText("Missions/Mission_1/Caption"), "LV. \n01");
    EXPECT_EQ(UIAutomation::ReadText("Missions/Mission_12/Caption"), "LV. \n12");
    EXPECT_TRUE(Active("Missions/Select"));
    EXPECT_EQ(holder->selectedMission, progress);
  }
  // A mission index with no button falls back to mission 6 (index 5).
  auto* list = GameObject::Find("MenuCanvas/MissionSelection/Missions")
                   ->GetComponent<MissionSelectionScreen>();
  // Calls the handler directly, since no click could deliver an index that has no button.
  list->OnMissionClick(99);
  EXPECT_EQ(holder->selectedMission, MissionSelectionScreen::kFallbackMission);
  EXPECT_EQ(holder->selectedMode, 0);
}

}  // namespace

namespace {

// Covers the screens reached from the map and the priced entries: the level grid, the environment
// levels, the battlegrounds and the leaderboard's placeholder rows. Most tests store progress or
// coins first, then open a screen and check both the widgets and the choice left in the holder.
class GridTest : public frontendtest::MenuFixture {
 protected:
  void SetUp() override { EnterMenu(); }
  // Progress must be stored before this call, because the grid picks its page and its locks while
  // opening. The grid pointer belongs to the loaded menu scene and has to be fetched again after
  // another load.
  void OpenGrid() {
    Click("MenuCanvas/TopBar/Map");
    Click("MenuCanvas/Map/Environments");
    ASSERT_TRUE(menu->IsShown(MainMenuHandler::kNoPlay));
    grid = GameObject::Find("MenuCanvas/EnvironmentGrid/Grid")
               ->GetComponent<EpisodeMissionSelectionScript>();
  }
  static bool Active(const std::string& path) {
    GameObject* go = UIAutomation::FindAny(path);
    return go && go->activeInHierarchy();
  }
  EpisodeMissionSelectionScript* grid = nullptr;
};

// Button names count from 1 and stored progress is the index of the next mission. Progress 30
// therefore opens buttons 1 to 31, marks button 31 and shows countScreenIndex 1, which is
// Screen_2.
TEST_F(GridTest, ProgressThirtyOpensThirtyOneButtonsOnTheSecondPage) {
  PlayerPrefs::SetInt("LevelCountEnv0", 30);
  OpenGrid();
  EXPECT_EQ(holder->selectedMode, 2);
  EXPECT_EQ(holder->selectedMission, 30);
  EXPECT_EQ(grid->countScreenIndex, 1);
  EXPECT_FALSE(Active("Pages/Screen_1"));
  EXPECT_TRUE(Active("Pages/Screen_2"));
  // The samples sit on the edges: 27 is on the second page and open, 31 is the last open one, 32
  // the first locked one, and 50 the last within the limit.
  for (int n : {27, 31, 32, 50}) {
    const std::string button = "Pages/Screen_2/" + std::to_string(n);
    EXPECT_EQ(UIAutomation::CanClick(button), n <= 31) << n;
    EXPECT_EQ(Active(button + "/Lock"), n > 31) << n;
  }
  EXPECT_FALSE(Active("Pages/Screen_2/51"));  // past the limit of 50
  EXPECT_EQ(UIAutomation::ReadText("Pages/Screen_2/31/Caption"), "MISSION 1-31");
  EXPECT_TRUE(Active("Pages/Screen_2/31/Highlight"));  // index 30
  EXPECT_FALSE(UIAutomation::CanClick("Grid/Paging/Next"));
  Click("Grid/Paging/Previous");
  EXPECT_TRUE(Active("Pages/Screen_1"));
  EXPECT_TRUE(UIAutomation::CanClick("Pages/Screen_1/1"));
  EXPECT_FALSE(UIAutomation::CanClick("Grid/Paging/Previous"));

  // Another environment: its own progress, the grid built afresh.
  PlayerPrefs::SetInt("LevelCountEnv2", 200);  // beyond the last page: the last page shows
  // The button's number is one above the key's: Environment3 reads LevelCountEnv2.
  Click("EnvironmentGrid/Environment3");
  EXPECT_EQ(grid->countScreenIndex, 1);
  // The list holds 52 buttons, including those past the limit that stay hidden. Had the rebuild
  // added to the old list, it would hold 104.
  EXPECT_EQ(grid->btnLevels.size(), 52u);

  // A button starts its mission in the grid's mode.
  PlayerPrefs::SetInt("LevelCountEnv2", 0);
  // The same environment is clicked again so that the grid reads the lowered progress and returns
  // to its first page, where button 1 can be clicked.
  Click("EnvironmentGrid/Environment3");
  Click("Pages/Screen_1/1");
  EXPECT_EQ(holder->selectedMission, 0);
  ASSERT_TRUE(WaitForScene(content::kGameplayScenes[0]));
  StepFrames(2);
  EXPECT_TRUE(Active("LaidOutMissions/Layout_1_Courtyard"));
}

// Runs on a component built by hand, so the prices and the notice are the test's own. With 500
// coins, the price 1500 raises the notice and leaves playAmount at 0, while the price 500 is
// accepted.
TEST_F(GridTest, AnEnvironmentPriceEqualToTheBalanceIsAccepted) {
  auto* env = GameObject::Create("Env")->AddComponent<EnvSelectionScript>();
  GameObject* notice = GameObject::Create("NotEnough");
  notice->SetActive(false);
  env->notEnoughCoins = notice;
  env->envAmount = {0, 500, 1500};
  PlayerPrefs::SetInt("haveCoins", 500);
  env->BtnOnEnvClick(2);
  EXPECT_TRUE(notice->activeSelf());
  EXPECT_EQ(env->playAmount, 0);
  // Hidden again by hand, so that the next check shows whether the accepted click raises it.
  notice->SetActive(false);
  env->BtnOnEnvClick(1);
  EXPECT_FALSE(notice->activeSelf());
  EXPECT_EQ(env->playAmount, 500);
  // Accepting a price records it in playAmount. This separate call brings the balance down, here
  // from 500 to 0.
  env->AmountTDMReduct();
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 0);
}

// The environment level selection, reached from the map: progress per environment, the
// environments opened by another's progress, and its Play behind its own loading bar.
TEST_F(GridTest, EnvironmentLevelsOpenUpToTheProgressWithTheLastLevelCurrent) {
  // Here progress counts the open levels, unlike in the grid, where one more is open than the
  // progress. The number open is the smaller of progress and 42, and the last open level is
  // current: progress 3 gives levels 0 to 2 with 2 marked, and 43 gives 42 with 41 marked.
  struct Case {
    const char* name;
    int progress;
    int open;     // level buttons open, from the first
    int current;  // the marked level and the holder's mission; -1 none
  };
  const Case cases[] = {
      {"no progress: nothing open, no marker", 0, 0, -1},
      {"three: the first three open, the third current", 3, 3, 2},
      {"forty-three: all forty-two, the last current", 43, 42, 41},
      {"far beyond: still the last", 90, 42, 41},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterMenu();
    // A recognisable value that no row expects as its current level. With no progress it must
    // still be 7 afterwards, which shows that the screen leaves the holder alone.
    holder->selectedMission = 7;
    PlayerPrefs::SetInt("Env_1", c.progress);
    Click("MenuCanvas/TopBar/Map");
    Click("MenuCanvas/Map/Levels");
    ASSERT_TRUE(menu->IsShown(MainMenuHandler::kEnvironmentLevels));
    auto* levels =
        GameObject::Find("MenuCanvas/EnvironmentLevels")->GetComponent<LevelSelectionHandler>();
    ASSERT_EQ(levels->btnLevels.size(), 42u);
    EXPECT_EQ(holder->selectedEpisode, 0);
    EXPECT_EQ(UIAutomation::ReadText("EnvironmentLevels/Description"), "COMPOUND");
    // Levels lie in rows of seven, and both names count from 1: index 40 gives 40 / 7 + 1 = 6, so
    // Row6/Level_41. The samples surround the edge at progress 3 and the end of the list.
    for (int i : {0, 1, 2, 3, 40, 41}) {
      const std::string button =
          "Levels/Row" + std::to_string(i / 7 + 1) + "/Level_" + std::to_string(i + 1);
      EXPECT_EQ(UIAutomation::CanClick(button), i < c.open) << button;
      EXPECT_EQ(Active(button + "/Lock"), i >= c.open) << button;
      EXPECT_EQ(Active(button + "/Selected"), i == c.current) << button;
    }
    EXPECT_EQ(holder->selectedMission, c.current >= 0 ? c.current : 7);
  }
}

TEST_F(GridTest, AnEnvironmentPastFifteenOpensTheOthersAndPlayLoadsItsScene) {
  Click("MenuCanvas/TopBar/Map");
  Click("MenuCanvas/Map/Levels");
  EXPECT_FALSE(UIAutomation::CanClick("EnvironmentLevels/Environments/Env_4"));
  EXPECT_TRUE(Active("EnvironmentLevels/Environments/Env_4/Lock"));
  EXPECT_EQ(PlayerPrefs::GetInt("isEnv_4"), 0);
  Click("EnvironmentLevels/Back");
  // Stored while the screen is closed. The flags isEnv_4 to isEnv_7 are written on the next
  // opening, so the screen is opened again before they are checked.
  PlayerPrefs::SetInt("Env_3", 16);
  Click("MenuCanvas/TopBar/Map");
  Click("MenuCanvas/Map/Levels");
  for (int e = 4; e <= 7; ++e)
    EXPECT_EQ(PlayerPrefs::GetInt("isEnv_" + std::to_string(e)), 1) << e;
  EXPECT_FALSE(Active("EnvironmentLevels/Environments/Env_4/Lock"));
  Click("EnvironmentLevels/Environments/Env_4");
  EXPECT_EQ(holder->selectedEpisode, content::kArenaEnvironment);
  EXPECT_EQ(UIAutomation::ReadText("EnvironmentLevels/Description"), "BOT ARENA");
  EXPECT_TRUE(Active("Environments/Env_4/Highlight"));
  EXPECT_FALSE(Active("Environments/Env_1/Highlight"));
  // These options are global and outlive the scene. They go back to their defaults at the end so
  // that later tests do not inherit two bots.
  content::arenaOptions.bots = 2;
  Click("EnvironmentLevels/Play");
  EXPECT_TRUE(Active("EnvironmentLevels/Loading"));
  ASSERT_TRUE(WaitForScene(content::kArenaScene));
  content::arenaOptions = {};
}

// The battlegrounds cost their entry price: too little shows the notice and keeps the lobby
// shut; the price is paid once, when the match starts.
TEST_F(GridTest, ABattlegroundsPriceIsPaidOnceWhenTheMatchStarts) {
  menu->TriggerScreenByID(MainMenuHandler::kBattlegrounds);
  // One coin below the price, then exactly the price, to pin the comparison on both sides.
  PlayerPrefs::SetInt("haveCoins", 999);
  Click("Battlegrounds/Battleground2");  // 1000
  EXPECT_TRUE(Active("Battlegrounds/NotEnoughCoins"));
  EXPECT_FALSE(menu->IsShown(MainMenuHandler::kLobby));
  PlayerPrefs::SetInt("haveCoins", 1000);
  Click("Battlegrounds/Battleground2");
  EXPECT_FALSE(Active("Battlegrounds/NotEnoughCoins"));
  // The choice is marked (under the lobby, which now covers it).
  EXPECT_TRUE(UIAutomation::FindAny("Battlegrounds/Battleground2/Border")->activeSelf());
  EXPECT_FALSE(UIAutomation::FindAny("Battlegrounds/Battleground1/Border")->activeSelf());
  ASSERT_TRUE(menu->IsShown(MainMenuHandler::kLobby));
  EXPECT_EQ(holder->selectedEpisode, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 1000);  // nothing paid for opening the lobby
  auto* lobby = GameObject::Find("MenuCanvas/Lobby")->GetComponent<MultiplayerHandlerScript>();
  // With exactly the price in hand, a second plain subtraction would leave -1000 instead of 0.
  lobby->StartGameplay();
  lobby->StartGameplay();  // the start button during the countdown, then the countdown itself
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 0);
}

// The leaderboard's loading indicators carry placeholder rows, numbered from 0.
TEST_F(GridTest, ThePlaceholderListFillsItsRowsWhenItStarts) {
  menu->TriggerScreenByID(MainMenuHandler::kLeaderboard);
  // The rows are made when the list's component starts, so a frame has to pass after the screen is
  // shown.
  StepFrames(1);
  GameObject* content = UIAutomation::FindAny("KillsLoading/Placeholder");
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->transform()->childCount(), 10);
  EXPECT_NE(UIAutomation::FindAny("KillsLoading/Placeholder/Rank_0"), nullptr);
  EXPECT_NE(UIAutomation::FindAny("KillsLoading/Placeholder/Rank_9"), nullptr);
}

}  // namespace
