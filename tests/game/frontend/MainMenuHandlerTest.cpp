// The main menu's screen moves, entry rules, option buttons, free coins and scene loads, in the
// real menu scene.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"
#include "game/frontend/LoadingScreen.h"
#include "game/frontend/MMTutorial.h"
#include "game/mediation/CustomAdsScript.h"
#include "tests/game/frontend/MenuFixture.h"

using namespace engine;

namespace {

// Each test begins in a freshly entered menu. Tests of the entry rules change the profile or the
// holder and then call EnterMenu() again. Screen ids are positions in menu->screen, and Shown()
// returns the set of ids on show, so overlays appear as several ids at once.
class MainMenuHandlerTest : public frontendtest::MenuFixture {
 protected:
  void SetUp() override { EnterMenu(); }
};

TEST_F(MainMenuHandlerTest, EntryShowsTheEntryScreenAndTheProfile) {
  EXPECT_EQ(Shown(), (std::set<int>{0}));
  EXPECT_EQ(UIAutomation::ReadText("MenuCanvas/TopBar/PlayerName"),
            PlayerPrefs::GetString("PlayerName"));
  EXPECT_EQ(UIAutomation::ReadText("MenuCanvas/TopBar/Coins"), "0");
  EXPECT_EQ(menu->playerMIcon->sprite.name, "avatar_3");
  EXPECT_EQ(menu->playerProfileIcon->sprite.name, "avatar_3");
  EXPECT_EQ(menu->profileFlag->sprite.name, "flag_none");
  ASSERT_TRUE(sound->musicSource->isPlaying());
  EXPECT_EQ(sound->musicSource->clip->name, "music_menu");
  EXPECT_TRUE(sound->musicSource->loop);

  // Out-of-range choices leave the displays as they were.
  PlayerPrefs::SetInt("playerIconID", 99);
  PlayerPrefs::SetInt("SelectedFlagID", -1);
  // The displays do not follow the profile by themselves; these calls read the stored choice
  // again. 99 lies past the last icon and -1 before the first flag, and both must be ignored.
  menu->SetPlayerMIcon();
  menu->UpdatedMMPlayerFlag();
  EXPECT_EQ(menu->playerMIcon->sprite.name, "avatar_3");
  EXPECT_EQ(menu->profileFlag->sprite.name, "flag_none");
  PlayerPrefs::SetInt("SelectedFlagID", 2);
  PlayerPrefs::SetInt("playerIconID", 1);
  menu->UpdatedMMPlayerFlag();
  menu->SetPlayerMIcon();
  EXPECT_EQ(menu->profileFlag->sprite.name, "flag_blue");
  // One SetPlayerMIcon() call also updates the icon on the profile screen.
  EXPECT_EQ(menu->playerProfileIcon->sprite.name, "avatar_1");
}

// One row of the Play and Back tables: the screens on show before the press, the holder's mode,
// and the full set expected afterwards. Comparing the whole set also catches a screen that was
// left open by mistake.
struct MoveCase {
  const char* name;
  std::vector<int> shown;
  int mode;
  std::set<int> expected;
};

TEST_F(MainMenuHandlerTest, PlayTable) {
  // The map's next screen depends on the mode: 1 leads to screen 8, 0 to the missions (11), and 2
  // stays put. The hub stays open beneath the map, so {4, 1} becomes {4, 11}, while the map alone
  // is replaced.
  const MoveCase cases[] = {
      {"map, team mode", {1}, 1, {8}}, {"map, episode mode", {1}, 0, {11}},
      {"map, grid mode", {1}, 2, {1}}, {"map over the hub", {4, 1}, 0, {4, 11}},
      {"no-play screen", {2}, 0, {2}}, {"team intro", {7}, 0, {8}},
      {"hub", {4}, 0, {4, 1}},         {"entry", {0}, 0, {4}},
      {"leaderboard", {9}, 0, {4}},    {"nothing shown", {}, 0, {4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Everything is hidden first so that no row inherits screens from the one before. Some slots
    // hold no screen, hence the null check.
    for (auto& s : menu->screen)
      if (s) s->SetActive(false);
    // The screens are switched on directly and not through the handler, so Play has to work out
    // where the player is from what is active. A table row must not name an empty slot.
    for (int id : c.shown)
      menu->screen[static_cast<std::size_t>(id)]->SetActive(true);
    holder->selectedMode = c.mode;
    menu->OnBtnPlayClick();
    EXPECT_EQ(Shown(), c.expected);
  }
}

TEST_F(MainMenuHandlerTest, BackTable) {
  // What lies beneath decides the way back: the missions over the hub return to the hub (4), but
  // alone they return to the entry screen (0). From the no-play screen the mode decides: 0 gives
  // the missions (11), 1 gives the hub.
  const MoveCase cases[] = {
      {"entry", {0}, 0, {10}},
      {"map", {1}, 0, {16}},
      // With the hub (or the entry screen) beneath, Back closes what lies over it.
      {"map over the hub", {4, 1}, 0, {4}},
      {"missions over the hub", {4, 11}, 0, {4}},
      {"settings over the entry screen", {0, 13}, 0, {0}},
      {"hub", {4}, 0, {0}},
      {"story child", {17}, 0, {16}},
      {"battlegrounds", {15}, 0, {16}},
      {"missions", {11}, 0, {0}},
      {"game modes", {16}, 0, {0}},
      {"no-play, episode mode", {2}, 0, {11}},
      {"no-play, team mode", {2}, 1, {4}},
      {"team intro", {7}, 0, {4}},
      {"profile over the leaderboard", {9, 5}, 0, {9}},
      {"settings", {13}, 0, {4}},
      {"quit prompt", {10}, 0, {4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& s : menu->screen)
      if (s) s->SetActive(false);
    for (int id : c.shown)
      menu->screen[static_cast<std::size_t>(id)]->SetActive(true);
    holder->selectedMode = c.mode;
    menu->BtnOnBackClickGeneric();
    EXPECT_EQ(Shown(), c.expected);
  }
}

TEST_F(MainMenuHandlerTest, PlayOnTheMissionListStartsTheFirstEpisodeScene) {
  ShowOnly({4, 11});  // the hub stays beneath on the way through the map
  holder->selectedMission = 2;
  menu->OnBtnPlayClick();
  EXPECT_TRUE(LoadingScreen::instance->loading());
  EXPECT_TRUE(WaitForScene(content::kGameplayScenes[0]));
  // Starting from the mission list keeps the chosen mission, unlike a launch through the launch
  // id, which sets the mission itself.
  EXPECT_EQ(holder->selectedMission, 2);
}

// Some buttons replace what is shown and others lay a screen on top. The map and the leaderboard
// replace; the profile (5) and these settings (13) are added, so three screens are open before
// free coins clears them all.
TEST_F(MainMenuHandlerTest, ShortcutsHomeAndOverlays) {
  menu->BtnOnMapClick();
  EXPECT_EQ(Shown(), (std::set<int>{1}));
  menu->BtnOnRankClick();
  EXPECT_EQ(Shown(), (std::set<int>{9}));
  menu->BtnOnPlayerProfileIconClick();
  EXPECT_EQ(Shown(), (std::set<int>{5, 9}));
  menu->BtnOnMMSettingScreen();
  EXPECT_EQ(Shown(), (std::set<int>{5, 9, 13}));
  menu->BtnOnFreeCoinsClick();
  EXPECT_EQ(Shown(), (std::set<int>{6}));
  menu->BtnOnFreeCoinsClick();  // already there: nothing moves
  EXPECT_EQ(Shown(), (std::set<int>{6}));
  menu->BtnHomeClick();
  EXPECT_EQ(Shown(), (std::set<int>{4}));
  // This settings button replaces the hub, whereas BtnOnMMSettingScreen() above left the screens
  // beneath it open.
  menu->BtnOnSettingClick();
  EXPECT_EQ(Shown(), (std::set<int>{13}));
  ShowOnly({0});
  menu->BtnHomeClick();  // home does nothing on the entry screen
  EXPECT_EQ(Shown(), (std::set<int>{0}));
}

TEST_F(MainMenuHandlerTest, FirstLaunchThroughTheLaunchIdPlaysMissionZeroThenTheStoredOne) {
  // The stored progress of 3 is there to be ignored by the first launch, which forces mode and
  // mission to 0 and sets GFT. The second launch finds GFT set and takes mission 3 from here.
  PlayerPrefs::SetInt("Episode_0", 3);
  holder->selectedMode = game::kModeTeamDeathmatch;
  holder->selectedMission = 7;
  menu->TriggerScreenByID(MainMenuHandler::kGameplayLaunch);
  EXPECT_EQ(holder->selectedMode, 0);
  EXPECT_EQ(holder->selectedMission, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("GFT"), 1);
  // The launch goes through the loading overlay: a few real seconds, then the scene.
  StepFrames(1);
  EXPECT_EQ(ActiveScene(), content::kMainMenuScene);
  EXPECT_TRUE(LoadingScreen::instance->loading());
  EXPECT_TRUE(WaitForScene(content::kGameplayScenes[0]));

  EnterMenu();
  // A slot with no screen in it (between the mission list and the settings): asking for it is
  // the same launch.
  constexpr int kEmptySlot = MainMenuHandler::kMissionSelection + 1;
  // If the ids were ever renumbered so that no gap remained, the test would ask for a real screen;
  // this stops it first.
  ASSERT_LT(kEmptySlot, MainMenuHandler::kSettings);
  menu->TriggerScreenByID(kEmptySlot);
  EXPECT_EQ(holder->selectedMission, 3);
  EXPECT_TRUE(WaitForScene(content::kGameplayScenes[0]));
}

TEST_F(MainMenuHandlerTest, EntryHonoursTheHoldersRequests) {
  // Requests are left in the holder before the menu is entered, and the entry acts on them. It
  // also empties the team lists of the last match and restores normal game speed.
  holder->isWeaponStore = true;
  holder->TeamBlueNames = {"a", "b"};
  holder->TeamRedFlagSprites = {1};
  Time::SetTimeScale(0.0001f);
  EnterMenu();
  EXPECT_EQ(Shown(), (std::set<int>{4}));
  EXPECT_FALSE(holder->isWeaponStore);
  EXPECT_TRUE(holder->TeamBlueNames.empty());
  EXPECT_TRUE(holder->TeamRedFlagSprites.empty());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

  holder->isTDMNextMatch = true;
  EnterMenu();
  EXPECT_EQ(Shown(), (std::set<int>{15}));
  EXPECT_FALSE(holder->isTDMNextMatch);

  // With no new request this entry falls back to the entry screen, which shows that the earlier
  // requests were used up and do not repeat.
  EnterMenu();
  EXPECT_EQ(Shown(), (std::set<int>{0}));
}

TEST_F(MainMenuHandlerTest, EpisodeUnlockRuleOnEntry) {
  struct Case {
    const char* progressKey;
    int progress;
    const char* unlockKey;
    int expected;
  };
  // Progress of 5 unlocks and 4 does not. Progress in Episode_3 sets IsEpisode_4, and progress in
  // Episode_4 sets IsEpisode_1.
  const Case cases[] = {
      {"Episode_3", 5, "IsEpisode_4", 1},
      {"Episode_3", 4, "IsEpisode_4", 0},
      {"Episode_4", 5, "IsEpisode_1", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.progressKey) + "=" + std::to_string(c.progress));
    // The rows share one profile. Without this reset the unlock earned in the first row would
    // still be stored in the second, which expects 0.
    PlayerPrefs::SetInt("IsEpisode_4", 0);
    PlayerPrefs::SetInt("IsEpisode_1", 0);
    PlayerPrefs::SetInt("Episode_3", 0);
    PlayerPrefs::SetInt("Episode_4", 0);
    PlayerPrefs::SetInt(c.progressKey, c.progress);
    EnterMenu();
    EXPECT_EQ(PlayerPrefs::GetInt(c.unlockKey), c.expected);
  }
}

TEST_F(MainMenuHandlerTest, MusicAndSoundButtonsFollowTheStoredValue) {
  struct Case {
    bool music;
    int stored;
    int storedAfter;
    bool switchAfter;
    bool mutedAfter;
  };
  // A stored 0 turns on and becomes 1, and a stored 1 turns off and becomes 0. A stored 2 is
  // already audible on entry, and the press leaves it at 2 with the switch on.
  const Case cases[] = {
      {true, 0, 1, true, false},  {true, 1, 0, false, true},  {true, 2, 2, true, false},
      {false, 0, 1, true, false}, {false, 1, 0, false, true}, {false, 2, 2, true, false},
  };
  for (const auto& c : cases) {
    const char* key = c.music ? "isMusic" : "isSound";
    SCOPED_TRACE(std::string(key) + " " + std::to_string(c.stored));
    PlayerPrefs::SetInt(key, c.stored);
    EnterMenu();
    AudioSource* src = (c.music ? sound->musicSource : sound->soundSource).get();
    // A reference, so the clean-up at the end of the row writes the sound object's own flag and
    // not a copy.
    bool& sw = c.music ? sound->isMusic : sound->isSound;
    EXPECT_EQ(src->mute, c.stored == 0);  // entry applies the stored state
    if (c.music) {
      // The argument is true in every row, even where the press turns the music off: the stored
      // value decides, not the argument.
      menu->OnMusic(true);
    } else {
      menu->OnSoundClick(true);
    }
    EXPECT_EQ(PlayerPrefs::GetInt(key), c.storedAfter);
    EXPECT_EQ(sw, c.switchAfter);
    EXPECT_EQ(src->mute, c.mutedAfter);
    // Stored value, switch and mute all go back to on, so the next row does not start from this
    // one's result.
    PlayerPrefs::SetInt(key, 1);
    sw = true;
    src->mute = false;
  }
}

TEST_F(MainMenuHandlerTest, FreeCoinsCountUpInTenStepsAndEndOnTheStoredBalance) {
  Text* counter = menu->coinsCounter.get();
  menu->WatchVideoGetReward();  // no ad service in the scene: nothing happens
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 0);

  auto* ads = MakeAds();
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  menu->WatchVideoGetReward();
  EXPECT_TRUE(ads->rewardedRequests.empty());
  Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);

  // A video closed early grants nothing.
  menu->WatchVideoGetReward();
  // Exactly one request: the attempt made while offline was dropped, not queued until the
  // connection returned.
  ASSERT_EQ(ads->rewardedRequests.size(), 1u);
  EXPECT_EQ(ads->rewardedRequests[0].placement, "Free Cash Reward");
  ads->FinishRewardedVideo(false);
  AdvanceRealSeconds(1.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 0);

  PlayerPrefs::SetInt("haveCoins", 120);
  // Writing the balance into the profile does not refresh the counter, so the display is brought
  // into line by hand before the count-up is measured.
  counter->text = "120";
  menu->WatchVideoGetReward();
  const int coinSoundsBefore = audio().CountPlays("coin");
  Time::SetTimeScale(0.0f);  // the count-up runs in real time
  ads->FinishRewardedVideo(true);
  // The whole reward of 500 is stored at once (120 + 500 = 620); the steps that follow only move
  // the display.
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 620);
  EXPECT_EQ(audio().CountPlays("coin"), coinSoundsBefore + 1);
  std::vector<std::string> seen;
  for (int frame = 0; frame < 120; ++frame) {
    StepFrames(1);
    // Records a text only when it changes, so the list holds the sequence of displayed values
    // however many frames each one lasts.
    if (seen.empty() || seen.back() != counter->text) seen.push_back(counter->text);
  }
  std::vector<std::string> expected{"120"};  // nothing moves before the first 0.05 s
  // Ten steps of 50 lead from 170 to 620, which makes eleven texts with the starting 120.
  for (int shown = 170; shown <= 620; shown += 50)
    expected.push_back(std::to_string(shown));
  EXPECT_EQ(seen, expected);

  // The stored balance wins when the display had drifted from it.
  PlayerPrefs::SetInt("haveCoins", 1000);
  // The display still says 620 while 1000 is stored. Counting on from the display would end at
  // 625; the expected end is the stored 1005.
  menu->AddRewardAmount_2(5);
  AdvanceRealSeconds(1.0f);
  EXPECT_EQ(counter->text, "1005");
  menu->AddCoinCount(95);
  // No time passes between the call and this check, so AddCoinCount() must update the text at once
  // instead of counting up.
  EXPECT_EQ(counter->text, "1100");
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 1100);
}

TEST_F(MainMenuHandlerTest, SensitivityAndAutoFireButtons) {
  Slider* slider = menu->controllerSensitivitySlider.get();
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->GetValue(), 2.6f);
  struct Case {
    float start;
    bool increase;
    float expected;
  };
  // A press moves the slider by 0.3 within 0.5 to 10: 9.9 + 0.3 would be 10.2 and stops at 10, and
  // 0.6 - 0.3 would be 0.3 and stops at 0.5.
  const Case cases[] = {
      {2.6f, true, 2.9f}, {2.6f, false, 2.3f}, {9.9f, true, 10.0f}, {0.6f, false, 0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    slider->SetValueWithoutNotify(c.start);
    c.increase ? menu->IncreaseSensitivity() : menu->DecreaseSensitivity();
    EXPECT_NEAR(slider->GetValue(), c.expected, 1e-5f);
    // The button must store the limited value as well as show it.
    EXPECT_NEAR(PlayerPrefs::GetFloat("ControllerSensitivity"), c.expected, 1e-5f);
  }
  menu->OnAutoFireClick();
  // Auto fire is on in a fresh profile, so the first press turns it off.
  EXPECT_EQ(PlayerPrefs::GetInt("isAutoFire"), 0);
  menu->OnAutoFireClick();
  EXPECT_EQ(PlayerPrefs::GetInt("isAutoFire"), 1);
  PlayerPrefs::SetInt("isAutoFire", 10);  // any non-zero value counts as on
  menu->OnAutoFireClick();
  EXPECT_EQ(PlayerPrefs::GetInt("isAutoFire"), 0);
}

TEST_F(MainMenuHandlerTest, LinksQuitAndSelectionButtons) {
  menu->BtnOnRateUSClick();
  menu->BtnOnPrivacyPolicyLink();
  menu->BtnOnMoreGameClick();
  // The list keeps the order of the clicks, so a button that opened another button's address would
  // also fail.
  EXPECT_EQ(
      Application::openedUrls(),
      (std::vector<std::string>{menu->rateUsUrl, menu->privacyPolicyUrl, menu->moreGamesUrl}));
  menu->OnEnvClick(2);
  EXPECT_EQ(holder->selectedEpisode, 2);
  PlayerPrefs::SetInt("LevelCount", 6);
  menu->DirectToGameplay();
  // DirectToGameplay() takes the mission from the stored LevelCount.
  EXPECT_EQ(holder->selectedMission, 6);
  EXPECT_FALSE(Application::quitRequested());
  menu->BtnOnQuit();
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(MainMenuHandlerTest, StoreAndTrainingLoadTheirScenesAndTheTutorialLeadsOn) {
  // A fresh install runs the tutorial: the armory step offers Next instead of Back.
  ASSERT_NE(MMTutorial::Instance.get(), nullptr);
  menu->BtnOnStoreClick();
  // The handler goes with the menu scene; the load it started is watched through its handle.
  std::shared_ptr<AsyncOperation> load = menu->asyncLoadLevel;
  ASSERT_NE(load, nullptr);
  // The copied shared_ptr keeps the load's handle valid after the menu is gone. The limit of 30
  // frames ends the test if the load never finishes.
  for (int i = 0; i < 30 && !load->isDone; ++i)
    StepFrames(1);
  EXPECT_TRUE(load->isDone);
  ASSERT_EQ(ActiveScene(), "WeaponSelection");
  EXPECT_TRUE(UIAutomation::CanClick("WeaponSelectionCanvas/Next"));
  EXPECT_FALSE(UIAutomation::CanClick("WeaponSelectionCanvas/Back"));
  Click("WeaponSelectionCanvas/Next");
  StepFrames(1);
  // The tutorial object outlives the armory scene, and pressing Next there has moved it on to step
  // 1.
  EXPECT_EQ(MMTutorial::Instance->sceneID, 1);
  EnterMenu();

  holder->selectedMission = 5;
  menu->BtnOnDemoEnvSelection();
  // Choosing the training scene marks the tutorial as finished in the profile and resets the
  // selected mission from 5 to 0.
  EXPECT_EQ(PlayerPrefs::GetInt("MMTutorial"), 1);
  EXPECT_EQ(holder->selectedMission, 0);
  for (int i = 0; i < 30 && ActiveScene() != "WarhouseEnvironment"; ++i)
    StepFrames(1);
  ASSERT_EQ(ActiveScene(), "WarhouseEnvironment");
  Click("WarhouseCanvas/Back");
  StepFrames(1);
  EXPECT_EQ(ActiveScene(), content::kMainMenuScene);

  // With the tutorial over, the armory keeps its ordinary Back.
  Restart();
  EnterMenu();
  // The finished mark is stored in the profile and survives the restart, so this entry creates no
  // tutorial.
  EXPECT_EQ(MMTutorial::Instance.get(), nullptr);
  menu->BtnOnStoreClick();
  for (int i = 0; i < 30 && ActiveScene() != "WeaponSelection"; ++i)
    StepFrames(1);
  EXPECT_TRUE(UIAutomation::CanClick("WeaponSelectionCanvas/Back"));
  EXPECT_FALSE(UIAutomation::CanClick("WeaponSelectionCanvas/Next"));
}

}  // namespace
