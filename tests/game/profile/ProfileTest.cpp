// First-run defaults and the menu selection holder.
#include <string>
#include <variant>

#include "engine/ui/Text.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PlayerPrefsManager.h"
#include "game/profile/PrefsKeys.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Checks the preference store through the main menu scene, and the holder object that outlives
// scene changes. Loading the menu writes a table of defaults when the "v1.0" mark is not set, and
// ExpectFreshInstall reads that table back, so it has to run straight after a menu load and before
// a test changes a key. The holder tests take the singleton left by that load, call it directly,
// and look at the stored coins, the text it animates and the number of holders alive.
class ProfileTest : public gametest::GameTest {};

// The type held by the variant picks the getter: 3 is read with GetInt, 0.5f with GetFloat. A
// float default must therefore be written as a float literal here.
struct Expected {
  const char* key;
  std::variant<int, float> value;
};

void ExpectFreshInstall() {
  const Expected table[] = {
      {"sensitivity", 2.6f},
      {"ControllerSensitivity", 2.6f},
      {"isAutoFire", 1},
      {"MMT", 0},
      {"isSound", 1},
      {"isMusic", 1},
      {"GameQuality", 0},
      {"GrenadeCounter", 3},
      {"EquipedWeaponID", 0},
      {"PrimaryWeaponID", 0},
      {"haveCoins", 0},
      {"Episode_0", 0},
      {"Episode_4", 0},
      {"IsEpisode_0", 1},
      {"IsEpisode_3", 1},
      {"isSelectedFemaleCompanion", 4},
      {"isFemaleCompanion_4", 4},
      {"isFemaleCompanion_5", 0},
      {"tommyrifle", 1},
      {"shotgun2", 0},
      {"rpg", 0},
      {"music", 0.6f},
      {"sound", 0.5f},
      {"playerIconID", 3},
      {"SelectedFlagID", 0},
      {"PlayerKills", 0},
      {"haveGrenades", 0},
      {"haveHealthKit", 0},
      {"PlayerKillRank", 100},
      {"PlayerHeadshotRank", 100},
      {"isTDMPlayed", 0},
      {"isChecked", 1},
      {"v1.0", 1},
  };
  for (const auto& e : table) {
    SCOPED_TRACE(e.key);
    if (auto* i = std::get_if<int>(&e.value)) {
      // The fallback -99 is no default in the table, so a key that was never written fails even
      // where 0 is expected.
      EXPECT_EQ(PlayerPrefs::GetInt(e.key, -99), *i);
    } else if (auto* f = std::get_if<float>(&e.value)) {
      EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(e.key), *f);
    }
  }
  EXPECT_FALSE(PlayerPrefs::HasKey("IsEpisode_4"));  // never written: episode 4 starts locked
  const std::string name = PlayerPrefs::GetString("PlayerName");
  // rfind from position 0 is a starts-with test. It stops the helper here because std::stoi below
  // throws when no digits follow the seven letters.
  ASSERT_EQ(name.rfind("Soldier", 0), 0u) << name;
  const int number = std::stoi(name.substr(7));
  EXPECT_GE(number, 45454);
  EXPECT_LT(number, 84646);
  // Seven letters and a five-digit number: the whole range 45454 to 84645 has five digits.
  EXPECT_EQ(name.size(), 12u);
}

TEST_F(ProfileTest, MenuWritesTheFirstRunTableOnceAndItSurvivesARestart) {
  LoadScene(content::kMainMenuScene);
  ExpectFreshInstall();

  // The player changes options; the next menu entry leaves them alone.
  PlayerPrefs::SetInt("haveCoins", 4000);
  PlayerPrefs::SetFloat("ControllerSensitivity", 1.1f);
  // The number in the name is drawn, so finding the same name after the restart shows that the
  // table was not written again.
  const std::string name = PlayerPrefs::GetString("PlayerName");
  LoadScene(content::kMainMenuScene);
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 4000);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ControllerSensitivity"), 1.1f);

  Restart();
  LoadScene(content::kMainMenuScene);
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 4000);
  EXPECT_EQ(PlayerPrefs::GetString("PlayerName"), name);

  // Without the "v1.0" mark the whole table comes back, progress and coins included.
  PlayerPrefs::SetInt("Episode_2", 7);
  PlayerPrefs::SetInt("v1.0", 0);
  LoadScene(content::kMainMenuScene);
  ExpectFreshInstall();
  // Episode_2 is not in the expected table, so its reset from 7 needs a check of its own.
  EXPECT_EQ(PlayerPrefs::GetInt("Episode_2"), 0);
}

TEST_F(ProfileTest, PlayerNameNumberStaysInItsRange) {
  for (std::uint32_t seed = 0; seed < 400; ++seed) {
    Random::InitState(seed);
    // Calling the writer directly gives a new draw for each seed without a scene load.
    PlayerPrefsManager::WriteFirstRunDefaults();
    const int number = std::stoi(PlayerPrefs::GetString("PlayerName").substr(7));
    ASSERT_GE(number, PlayerPrefsManager::kNameNumberMin);
    ASSERT_LT(number, PlayerPrefsManager::kNameNumberMax);
  }
}

TEST_F(ProfileTest, FirstHolderSurvivesAndTheSceneCopyRemovesItself) {
  LoadScene(content::kMainMenuScene);
  auto* first = MMDataPersistenceHolderScript::Instance.get();
  ASSERT_NE(first, nullptr);
  // Leaving the menu and loading it again is what brings the scene's second holder into play.
  EnterFirstMission();
  first->selectedEpisode = 3;
  first->selectedMission = 4;
  LoadScene(content::kMainMenuScene);
  // The frame gives the scene's copy time to go before the holders are counted.
  StepFrames(1);
  EXPECT_EQ(MMDataPersistenceHolderScript::Instance.get(), first);
  EXPECT_EQ(Object::FindObjectsOfType<MMDataPersistenceHolderScript>().size(), 1u);
  EXPECT_EQ(first->selectedEpisode, 3);
  EXPECT_EQ(first->selectedMission, 4);
  EXPECT_EQ(first->episodeSceneName.front(), content::kGameplayScenes[0]);

  first->DesignLevel(3);
  ASSERT_EQ(first->MissionData.size(), 3u);
  // Names count from 1 while the list counts from 0, so index 2 is Level_3.
  EXPECT_EQ(first->MissionData[2].LevelNo, "Level_3");
  EXPECT_TRUE(first->MissionData[0].isRandonEnemies);
  EXPECT_EQ(first->MissionData[0].enemiesInLevel, 0);
}

TEST_F(ProfileTest, CoinCreditRaisesTheStoreAtOnceAndCountsUpInRealTime) {
  LoadScene(content::kMainMenuScene);
  auto* holder = MMDataPersistenceHolderScript::Instance.get();
  auto* text = GameObject::Find("MenuCanvas/MainScreen/Title")->GetComponent<Text>();
  text->text = "250";
  PlayerPrefs::SetInt("haveCoins", 250);
  Time::SetTimeScale(0.0f);  // a paused game must not stop the count
  holder->StartCoroutine(holder->AddTotalCoins(1000, text));
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 1250);
  EXPECT_EQ(text->text, "250");
  AdvanceRealSeconds(0.26f);
  // 1000 coins go in tenths, one about every 0.05 s: after 0.26 s the text is at 250 + 5 * 100 =
  // 750.
  EXPECT_EQ(text->text, "750");  // five steps of 100
  AdvanceRealSeconds(0.3f);
  EXPECT_EQ(text->text, "1250");
  AdvanceRealSeconds(1.0f);
  EXPECT_EQ(text->text, "1250");  // ten steps, no more

  // Small amounts still finish (a step of at least 1); debits only move the text.
  holder->StartCoroutine(holder->AddTotalCoins(5, text));
  AdvanceRealSeconds(1.0f);
  // Steps of 1 must end at the amount: ten of them would show 1260.
  EXPECT_EQ(text->text, "1255");
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 1255);
  holder->ReductAmountM(200, text);
  AdvanceRealSeconds(1.0f);
  EXPECT_EQ(text->text, "1055");
  EXPECT_EQ(PlayerPrefs::GetInt("haveCoins"), 1255);
}

TEST_F(ProfileTest, ReviewPopupIsNeverShownOnceTheGameIsRated) {
  LoadScene(content::kMainMenuScene);
  auto* holder = MMDataPersistenceHolderScript::Instance.get();
  GameObject* popup = holder->rateUsPopUP.get();
  ASSERT_NE(popup, nullptr);
  PlayerPrefs::SetInt("GameIsRated", 1);
  holder->PopupInAppReview();
  EXPECT_FALSE(popup->activeSelf());
  PlayerPrefs::SetInt("GameIsRated", 0);
  holder->PopupInAppReview();
  EXPECT_TRUE(popup->activeSelf());
}

}  // namespace
