// The episode screen's unlock rule and the mission list's states, in the real menu.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"
#include "game/frontend/MissionSelectionScreen.h"
#include "tests/game/frontend/MenuFixture.h"

using namespace engine;

namespace {

class SelectionTest : public frontendtest::MenuFixture {
 protected:
  void SetUp() override { EnterMenu(); }
  void OpenMissionScreen() {
    Click("MenuCanvas/TopBar/Map");
    Click("MenuCanvas/Map/Campaign");
    Click("MenuCanvas/Map/Play");
  }
  static bool Active(const std::string& path) {
    GameObject* go = UIAutomation::FindAny(path);
    return go && go->activeInHierarchy();
  }
};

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
    EnterMenu();
    for (int e = 0; e < 5; ++e)
      PlayerPrefs::SetInt("Episode_" + std::to_string(e), 0);
    PlayerPrefs::SetInt("IsEpisode_1", 0);
    PlayerPrefs::SetInt("IsEpisode_4", 0);
    PlayerPrefs::SetInt("IsEpisode_5", 0);
    PlayerPrefs::SetInt("Episode_" + std::to_string(c.episode), c.progress);
    OpenMissionScreen();
    for (const char* key : {"IsEpisode_1", "IsEpisode_4", "IsEpisode_5"})
      EXPECT_EQ(PlayerPrefs::GetInt(key), c.opened && std::string(key) == c.opened ? 1 : 0) << key;
    // A locked episode shows its lock and takes no click.
    const bool fifthOpen = PlayerPrefs::GetInt("IsEpisode_4") != 0;
    EXPECT_EQ(Active("Episodes/Episode_4/Lock"), !fifthOpen);
    EXPECT_EQ(UIAutomation::CanClick("Episodes/Episode_4"), fifthOpen);
  }
}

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
  list->OnMissionClick(99);
  EXPECT_EQ(holder->selectedMission, MissionSelectionScreen::kFallbackMission);
  EXPECT_EQ(holder->selectedMode, 0);
}

}  // namespace
