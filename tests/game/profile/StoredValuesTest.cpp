// Stored values the game cannot use, and tallies at the 32-bit limit: a damaged or hand-edited
// store must leave the game playable, and no sum may overflow (the sanitizer build stops on one).
#include <climits>
#include <limits>

#include "engine/ui/Text.h"
#include "game/player/playerrotate.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/ProfileCounters.h"
#include "game/session/GameManagerScript.h"
#include "game/weapons/weaponselector.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class StoredValuesTest : public gametest::GameTest {
 protected:
  // A profile past its first run, so the menu's first-run table leaves the values alone.
  void Profile() { PlayerPrefs::SetInt("v1.0", 1); }
  weaponselector* Inventory() {
    auto* gm = GameManagerScript::Instance.get();
    return gm && gm->player ? gm->player->GetComponent<weaponselector>() : nullptr;
  }
};

TEST_F(StoredValuesTest, AnUnusableWeaponOrSensitivityFallsBackToTheFirstRunOne) {
  struct Case {
    int weapon;
    float sensitivity;
    int expectedWeapon;
    float expectedSensitivity;
  };
  const float inf = std::numeric_limits<float>::infinity();
  LogCapture log;
  for (const Case& c :
       {Case{999, inf, 0, 2.6f}, Case{-1, -3.0f, 0, 2.6f}, Case{8, 7.5f, 8, 7.5f}}) {
    SCOPED_TRACE(c.weapon);
    Restart();
    Profile();
    PlayerPrefs::SetInt("PrimaryWeaponID", c.weapon);
    PlayerPrefs::SetFloat("ControllerSensitivity", c.sensitivity);
    EnterFirstMission();
    AdvanceGameSeconds(2.0f);
    weaponselector* inventory = Inventory();
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->currentweapon, c.expectedWeapon);
    GameObject* drawn = inventory->WeaponAt(c.expectedWeapon);
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->activeInHierarchy());
    auto* look = GameManagerScript::Instance->player->GetComponent<playerrotate>();
    ASSERT_NE(look, nullptr);
    EXPECT_FLOAT_EQ(look->normalSens, c.expectedSensitivity);
    // The stored values stay until the game writes them.
    EXPECT_EQ(PlayerPrefs::GetInt("PrimaryWeaponID"), c.weapon);
  }
  EXPECT_TRUE(log.Contains("'PrimaryWeaponID' is 999, which the game cannot use"));
  EXPECT_TRUE(log.Contains("'ControllerSensitivity' is inf"));
}

TEST_F(StoredValuesTest, ANegativeBalanceShowsAsNone) {
  Profile();
  PlayerPrefs::SetInt("haveCoins", -5000);
  LoadScene(content::kMainMenuScene);
  StepFrames(2);
  Text* shown = nullptr;
  for (Text* t : Object::FindObjectsOfType<Text>())
    if (t->gameObject()->name == "CoinsText" || t->gameObject()->name == "Coins") shown = t;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text, "0");
}

TEST_F(StoredValuesTest, TalliesAtTheLimitStayThereAndTheMissionNumberShowsWhole) {
  EXPECT_EQ(profile_counters::SaturatingAdd(INT_MAX, 1), INT_MAX);
  EXPECT_EQ(profile_counters::SaturatingAdd(INT_MIN, -1), INT_MIN);
  EXPECT_EQ(profile_counters::WrappingAdd(INT_MAX, 1), INT_MIN);  // coins wrap, by the rules
  Profile();
  PlayerPrefs::SetInt("SessionCount", INT_MAX);
  PlayerPrefs::SetInt("PlayerKills", INT_MAX);
  LoadScene(content::kBootScene);
  StepFrames(2);
  EXPECT_EQ(PlayerPrefs::GetInt("SessionCount"), INT_MAX);  // a launch more, at the limit
  LoadScene(content::kMainMenuScene);
  StepFrames(1);
  MMDataPersistenceHolderScript::Instance->selectedMission = INT_MAX;
  EnterMission(INT_MAX);
  AdvanceGameSeconds(1.0f);
  ASSERT_NE(GameManagerScript::Instance.get(), nullptr);
  EXPECT_EQ(GameManagerScript::Instance->missionCounter->text, "1-2147483648");
  EXPECT_EQ(PlayerPrefs::GetInt("PlayerKills"), INT_MAX);
}

}  // namespace
