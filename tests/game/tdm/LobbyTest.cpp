// The matchmaking lobby on the real menu: the two lists and the holder's names, the one-profile
// list, the battleground drawn or chosen, the countdown and the load of the chosen scene.
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"
#include "game/profile/PrefsKeys.h"
#include "game/tdm/MultiplayerHandlerScript.h"
#include "tests/game/frontend/MenuFixture.h"

using namespace engine;

namespace {

class LobbyTest : public frontendtest::MenuFixture {
 protected:
  // The menu has to be entered first, since the lobby is found among its objects. The bots' names
  // are copied here because a test may replace the BOTS list later.
  void SetUp() override {
    EnterMenu();
    PlayerPrefs::SetString(prefs_keys::PlayerName, "Ace");
    lobby = UIAutomation::FindAny("MenuCanvas/Lobby")->GetComponent<MultiplayerHandlerScript>();
    ASSERT_NE(lobby, nullptr);
    for (const PlayerInfo& bot : lobby->BOTS)
      bots.push_back(bot.playerName);
  }
  void OpenFromTheMap() {
    Click("MenuCanvas/TopBar/Map");
    Click("MenuCanvas/Map/TeamMatch");
    Click("MenuCanvas/Map/Play");
    ASSERT_TRUE(menu->IsShown(MainMenuHandler::kLobby));
  }
  // A row that is absent and one that is switched off, itself or through a parent, both read as
  // <hidden>, so a check needs no null test of its own.
  std::string Row(const char* team, int i) {
    GameObject* go = UIAutomation::FindAny(std::string("MenuCanvas/Lobby/") + team + "/Name" +
                                           std::to_string(i));
    return go && go->activeInHierarchy() ? go->GetComponent<Text>()->text : "<hidden>";
  }
  bool IsBot(const std::string& name) const {
    return std::find(bots.begin(), bots.end(), name) != bots.end();
  }
  MultiplayerHandlerScript* lobby = nullptr;
  std::vector<std::string> bots;
};

TEST_F(LobbyTest, TheListsFillEveryHalfSecondWithThePlayerSecondInBlue) {
  OpenFromTheMap();
  EXPECT_EQ(holder->selectedMode, 1);
  // One row is filled each half second: at 0.55 s only row 0 shows, and at 2.55 s in all the fifth
  // row, due at 2.5 s, is there as well.
  AdvanceRealSeconds(0.55f);
  EXPECT_NE(Row("Blue", 0), "<hidden>");
  EXPECT_EQ(Row("Blue", 1), "<hidden>");
  AdvanceRealSeconds(2.0f);
  EXPECT_EQ(Row("Blue", 1), "Ace");
  for (int i : {0, 2, 3, 4})
    EXPECT_TRUE(IsBot(Row("Blue", i))) << Row("Blue", i);
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(IsBot(Row("Red", i))) << Row("Red", i);
  ASSERT_EQ(holder->TeamBlueNames.size(), 5u);
  ASSERT_EQ(holder->TeamRedNames.size(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(holder->TeamBlueNames[static_cast<std::size_t>(i)], Row("Blue", i));
  EXPECT_FALSE(UIAutomation::FindAny("MenuCanvas/Lobby/FindingMatch")->activeSelf());
  // Back and in again without the menu's entry: the lists hold the new lobby's names only.
  Click("MenuCanvas/Lobby/Back");
  // This goes to the team screen directly and not by way of the map. Names kept from the first
  // visit would make the lists 10 long instead of 5.
  menu->TriggerScreenByID(MainMenuHandler::kTeamIntro);
  Click("MenuCanvas/TeamMatch/Play");
  AdvanceRealSeconds(2.6f);
  EXPECT_EQ(holder->TeamBlueNames.size(), 5u);
  EXPECT_EQ(holder->TeamRedNames.size(), 5u);
}

TEST_F(LobbyTest, OneBotProfileNamesAllNineBots) {
  // The list is replaced before the lobby opens, so that the rows are filled from it. One profile
  // has to serve five red rows and four blue ones, blue row 1 being the player's.
  lobby->BOTS = {PlayerInfo(0, "Lonely")};
  OpenFromTheMap();
  AdvanceRealSeconds(2.6f);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Row("Red", i), "Lonely");
    if (i != 1) {
      EXPECT_EQ(Row("Blue", i), "Lonely");
    }
  }
}

TEST_F(LobbyTest, ANegativeEpisodeDrawsABattlegroundAndWritesItBack) {
  // A negative episode means that none was chosen. The lobby then draws one within the scene list
  // and stores it in the holder, so both agree on the scene to load.
  holder->selectedEpisode = -1;
  OpenFromTheMap();
  EXPECT_GE(lobby->rEnv, 0);
  EXPECT_LT(lobby->rEnv, static_cast<int>(holder->episodeSceneName.size()));
  EXPECT_EQ(holder->selectedEpisode, lobby->rEnv);
}

TEST_F(LobbyTest, ThePictureDrawNeverRepeatsAndStartsOverWhenThePoolIsUsedUp) {
  std::vector<int> drawn;
  // Twice the pool and one more covers two full rounds and the start of a third. With 5 pictures
  // that is 11 draws: 0 to 4, 5 to 9 and 10.
  for (std::size_t i = 0; i < lobby->RandomImages.size() * 2 + 1; ++i)
    drawn.push_back(lobby->GenerateUniqueRandomNumber());
  // Draws are compared only within a round, where i and j divided by the pool size agree, because
  // a picture may come up again once the pool has started over.
  for (std::size_t i = 0; i < drawn.size(); ++i)
    for (std::size_t j = i + 1;
         j < drawn.size() && j / lobby->RandomImages.size() == i / lobby->RandomImages.size(); ++j)
      EXPECT_NE(drawn[i], drawn[j]);
  lobby->RandomImages.clear();
  // With no pictures there is nothing to draw, and -1 says so.
  EXPECT_EQ(lobby->GenerateUniqueRandomNumber(), -1);
}

TEST_F(LobbyTest, BattlegroundButtonThreeOpensTheLobbyAndTheCountdownLoadsItsScene) {
  menu->TriggerScreenByID(MainMenuHandler::kBattlegrounds);
  PlayerPrefs::SetInt("haveCoins", 3000);  // its entry price is 2500
  // The button's number counts from 1 and the episode from 0, so the third button selects episode
  // 2.
  Click("MenuCanvas/Battlegrounds/Battleground3");
  EXPECT_EQ(holder->selectedEpisode, 2);
  EXPECT_TRUE(menu->IsShown(MainMenuHandler::kLobby));
  EXPECT_EQ(lobby->rEnv, 2);
  AdvanceRealSeconds(2.6f);
  // The countdown runs on game time from 10 down to 1, a second apart.
  AdvanceGameSeconds(1.05f);
  EXPECT_EQ(UIAutomation::FindAny("MenuCanvas/Lobby/CountDown")->GetComponent<Text>()->text, "10");
  // Nine more steps of one second take the text from 10 to 1.
  AdvanceGameSeconds(9.0f);
  EXPECT_EQ(UIAutomation::FindAny("MenuCanvas/Lobby/CountDown")->GetComponent<Text>()->text, "1");
  const std::string chosen = lobby->sceneNames[2];  // the lobby goes with the menu
  EXPECT_TRUE(WaitForScene(chosen, 15.0f));
  EXPECT_EQ(ActiveScene(), content::kBattlegroundScenes[2]);
  // The entry price has been taken from the balance: 3000 - 2500 leaves 500.
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 500);
}

TEST_F(LobbyTest, TheStartButtonSkipsTheCountdownAndAStaleEpisodeFallsBackToTheFirst) {
  // 7 is not negative, so it does not ask for a draw, but it is no battleground either, and the
  // first scene is loaded in its place.
  holder->selectedEpisode = 7;  // left by the campaign
  OpenFromTheMap();
  Click("MenuCanvas/Lobby/Start");
  EXPECT_TRUE(WaitForScene(content::kBattlegroundScenes[0], 10.0f));
}

}  // namespace
