// The story mode's screens in the real menu: the mode cards' progress, the level select's
// faces by story progress, the play button into the story level (or the team lobby once every
// level is done), and the game intro into the chosen episode's scene.
#include "content/scenes/StoryLevels.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIAutomation.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/story/StoryMode_handler.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Each test writes its progress to PlayerPrefs first, then calls a helper that loads the menu
// scene afresh and clicks its way in, so the screens under test open on those values. Objects are
// reached by canvas path, and those paths must match the menu scene.
class StoryMenuTest : public gametest::GameTest {
 protected:
  // The menu, the mode choice (Back from the map shows it), as a player gets there.
  void OpenModeSelect() {
    LoadScene(content::kMainMenuScene);
    // One frame runs before the first click, so the newly loaded menu has had an update.
    StepFrames(1);
    Click("MenuCanvas/TopBar/Map");
    Click("MenuCanvas/Map/Back");
    ASSERT_TRUE(Shown("MenuCanvas/GameModes"));
  }
  void OpenStory() {
    OpenModeSelect();
    Click("MenuCanvas/GameModes/StoryCard");
    ASSERT_TRUE(Shown("MenuCanvas/StoryMode"));
  }
  // False both for a hidden object and for a path that finds nothing. A parent that is switched
  // off hides its children here too, so a closed screen reports all of its contents as not shown.
  bool Shown(const std::string& path) {
    GameObject* go = UIAutomation::FindAny(path);
    return go && go->activeInHierarchy();
  }
  std::string Text(const std::string& path) { return UIAutomation::ReadText(path); }
  // Takes the zero-based level and builds the one-based, two-digit object name: Level(0) ends in
  // Level01 and Level(49) in Level50.
  static std::string Level(int i) {
    char name[64];
    std::snprintf(name, sizeof name, "MenuCanvas/StoryMode/Levels/Content/Level%02d", i + 1);
    return name;
  }
  std::string Face(int i) {
    return UIAutomation::FindAny(Level(i))->GetComponent<Image>()->sprite.name;
  }
  bool Clickable(int i) { return UIAutomation::CanClick(Level(i)); }
  // Looks at the icon's own switch and not its parents', so "hidden" means that this icon was
  // turned off, whatever screen is open.
  std::string Icon(int i) {
    GameObject* icon = UIAutomation::FindAny(Level(i) + "/Icon");
    return icon->activeSelf() ? icon->GetComponent<Image>()->sprite.name : "hidden";
  }
};

TEST_F(StoryMenuTest, LevelButtonsFollowTheStoryProgress) {
  struct Case {
    int storymode;
    int current;
  };
  // With 0 the cleared loop has nothing to check and the first button is the new one. With 7,
  // buttons 0 to 6 are cleared, 7 is new and 8 to 49 are locked.
  for (Case c : {Case{0, 0}, Case{7, 7}}) {
    SCOPED_TRACE(c.storymode);
    PlayerPrefs::SetInt("storymode", c.storymode);
    OpenStory();
    EXPECT_EQ(Text(Level(0) + "/Text"), "LV. \n01");
    EXPECT_EQ(Text(Level(49) + "/Text"), "LV. \n50");
    for (int i = 0; i < c.current; ++i) {
      EXPECT_TRUE(Clickable(i)) << i;
      EXPECT_EQ(Face(i), "level_cleared") << i;
      EXPECT_EQ(Icon(i), "icon_cleared") << i;
      EXPECT_FALSE(Shown(Level(i) + "/Current")) << i;
    }
    EXPECT_TRUE(Clickable(c.current));
    EXPECT_EQ(Face(c.current), "level_new");
    EXPECT_EQ(Icon(c.current), "hidden");
    EXPECT_TRUE(Shown(Level(c.current) + "/Current"));
    for (int i = c.current + 1; i < 50; ++i) {
      EXPECT_FALSE(Clickable(i)) << i;
      EXPECT_EQ(Icon(i), "icon_locked") << i;
    }
    EXPECT_FALSE(Shown("MenuCanvas/StoryMode/Play")) << "shown once a level is chosen";
  }
}

// The percentages count one more level than the stored progress: storymode 4 reads as 5 of 50,
// 10%, and 5 as 6 of 50, 12%. The story card's face and marker change between those two values.
TEST_F(StoryMenuTest, ModeCardsShowTheProgressInWholeNumbers) {
  struct Case {
    const char* key;
    int value;
    const char* card;
    const char* percent;
    const char* face;
    bool marker;
  };
  const Case cases[] = {
      {"storymode", 4, "StoryCard", "10%", "card_locked", false},
      {"storymode", 5, "StoryCard", "12%", "card_unlocked", true},
      {"Episode_", 39, "CampaignCard", "80%", "card_locked", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.card) + " " + c.key + std::to_string(c.value));
    Restart();
    // This key is only a prefix: the value goes to Episode_0 through Episode_3, and the campaign
    // card sums them up.
    if (std::string(c.key) == "Episode_") {
      for (int e = 0; e < 4; ++e)
        PlayerPrefs::SetInt("Episode_" + std::to_string(e), c.value);
    } else {
      PlayerPrefs::SetInt(c.key, c.value);
    }
    OpenModeSelect();
    const std::string card = std::string("MenuCanvas/GameModes/") + c.card;
    EXPECT_EQ(Text(card + "/Percent"), c.percent);
    EXPECT_EQ(UIAutomation::FindAny(card)->GetComponent<Image>()->sprite.name, c.face);
    EXPECT_EQ(Shown(card + "/Marker"), c.marker);
  }
  // The bars: 5 of 50, 6 of 50, 320 of 400.
  Restart();
  PlayerPrefs::SetInt("storymode", 5);
  OpenModeSelect();
  EXPECT_FLOAT_EQ(UIAutomation::FindAny("MenuCanvas/GameModes/StoryCard/Fill")
                      ->GetComponent<Image>()
                      ->fillAmount,
                  0.12f);
  // The number in this label is the percentage's 12, not the 6 levels behind the bar.
  EXPECT_EQ(Text("MenuCanvas/GameModes/StoryCard/Missions"), "12 Missions");
  Restart();
  for (int e = 0; e < 4; ++e)
    PlayerPrefs::SetInt("Episode_" + std::to_string(e), 39);
  OpenModeSelect();
  EXPECT_FLOAT_EQ(UIAutomation::FindAny("MenuCanvas/GameModes/CampaignCard/Fill")
                      ->GetComponent<Image>()
                      ->fillAmount,
                  0.8f);
}

// Progress 3 makes index 3 the current level. Clicking the cleared index 1 only brings up Play and
// the description; the launch must still carry mission 3, whose kind is BombPlant.
TEST_F(StoryMenuTest, PlayStartsTheCurrentLevelWhicheverButtonWasClicked) {
  PlayerPrefs::SetInt("storymode", 3);
  OpenStory();
  Click(Level(1));
  EXPECT_TRUE(Shown("MenuCanvas/StoryMode/Play"));
  EXPECT_FALSE(Text("MenuCanvas/StoryMode/Description").empty());
  Click("MenuCanvas/StoryMode/Play");
  EXPECT_EQ(PlayerPrefs::GetInt("1st_timeEvent"), 10);
  ASSERT_TRUE(WaitForScene(content::kGameplayScenes[0]));
  StepFrames(2);
  // This pointer is read again after the menu is loaded below, so the holder has to outlive the
  // scene change.
  auto* holder = MMDataPersistenceHolderScript::Instance.get();
  EXPECT_EQ(holder->selectedMission, 3);
  EXPECT_TRUE(holder->isStoryMode);
  ASSERT_TRUE(StoryMode_handler::Instance);
  EXPECT_EQ(StoryMode_handler::Instance->CurrentMode, StoryModeType::BombPlant);
  EXPECT_EQ(holder->Levels.size(), 50u);
  // Back in the menu the next launch is whatever it says it is.
  LoadScene(content::kMainMenuScene);
  StepFrames(1);
  EXPECT_FALSE(holder->isStoryMode);
}

TEST_F(StoryMenuTest, EveryLevelDoneOpensTheTeamLobby) {
  // 50 is one past the last index, 49, so no level is left to be the current one.
  PlayerPrefs::SetInt("storymode", 50);
  OpenStory();
  Click(Level(49));
  Click("MenuCanvas/StoryMode/Play");
  EXPECT_TRUE(MainMenuHandler::instance->IsShown(MainMenuHandler::kLobby));
  // Thirty more frames give a delayed scene load time to show itself; the menu must still be the
  // active scene.
  StepFrames(30);
  EXPECT_EQ(SceneManager::GetActiveScene()->name, content::kMainMenuScene);
}

TEST_F(StoryMenuTest, TheIntroLeadsIntoTheChosenEpisodesScene) {
  OpenModeSelect();
  // The episode is zero-based while the scene names count from one, so 2 must lead to Episode_3.
  // It is set once the menu is open and before the intro is started.
  MMDataPersistenceHolderScript::Instance->selectedEpisode = 2;
  Click("MenuCanvas/GameModes/WatchIntro");
  ASSERT_TRUE(WaitForScene(content::kGameIntroScene));
  StepFrames(1);
  EXPECT_FALSE(UIAutomation::FindAny("SoundManager")->activeSelf()) << "the intro has its own";
  // It runs its course and goes on by itself.
  EXPECT_TRUE(WaitForScene("Episode_3", 12.0f));
  EXPECT_TRUE(UIAutomation::FindAny("SoundManager")->activeSelf());
}

}  // namespace
