// Boot to the menu, a walk through its screens and settings, a mission started by clicking,
// and back to the menu on the armory's request, with the one sound façade all the way.
#include <set>
#include <string>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/session/GameManagerScript.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class MainMenuScenarioTest : public gametest::GameTest {
 protected:
  // Which of the menu's screens a person sees, by object name.
  std::set<std::string> Visible() const {
    std::set<std::string> out;
    MainMenuHandler* menu = MainMenuHandler::instance.get();
    if (!menu) return out;
    for (auto& s : menu->screen)
      if (s && s->activeInHierarchy()) out.insert(s->name);
    return out;
  }
  int LinesPlayed(const std::string& stem) {
    int n = 0;
    for (const auto& play : rt().Service<AudioService>().plays())
      n += play.clip.rfind(stem, 0) == 0;
    return n;
  }
};

TEST_F(MainMenuScenarioTest, BootClickThroughTheMenuAndStartAMission) {
  LoadScene(content::kBootScene);
  AdvanceGameSeconds(8.0f);  // the ad package's services start first
  Click("SplashCanvas/PrivacyPanel/Accept");
  StepFrames(2);
  ASSERT_EQ(SceneManager::GetActiveScene()->name, content::kMainMenuScene);
  EXPECT_EQ(Visible(), (std::set<std::string>{"MainScreen"}));
  SoundManagerScript* sound = SoundManagerScript::Instance.get();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->musicSource->clip->name, "music_menu");

  Click("MenuCanvas/TopBar/Map");
  EXPECT_EQ(Visible(), (std::set<std::string>{"Map"}));
  Click("MenuCanvas/Map/Back");
  EXPECT_EQ(Visible(), (std::set<std::string>{"GameModes"}));

  Click("MenuCanvas/TopBar/Settings");
  EXPECT_EQ(Visible(), (std::set<std::string>{"Settings"}));
  Click("MenuCanvas/Settings/AutoFire");
  Click("MenuCanvas/Settings/SensitivityPlus");
  EXPECT_EQ(PlayerPrefs::GetInt("isAutoFire"), 0);
  EXPECT_NEAR(PlayerPrefs::GetFloat("ControllerSensitivity"), 2.9f, 1e-5f);
  Click("MenuCanvas/Settings/Back");
  EXPECT_EQ(Visible(), (std::set<std::string>{"Hub"}));
  Click("MenuCanvas/Hub/Back");
  EXPECT_EQ(Visible(), (std::set<std::string>{"MainScreen"}));
  Click("MenuCanvas/MainScreen/Back");
  EXPECT_EQ(Visible(), (std::set<std::string>{"QuitPrompt"}));
  Click("MenuCanvas/QuitPrompt/No");
  EXPECT_EQ(Visible(), (std::set<std::string>{"MainScreen"}));

  // Play: the hub, the map over it, the campaign, the mission list, and the mission.
  Click("MenuCanvas/MainScreen/Play");
  EXPECT_EQ(Visible(), (std::set<std::string>{"Hub"}));
  Click("MenuCanvas/Hub/Play");
  EXPECT_EQ(Visible(), (std::set<std::string>{"Hub", "Map"}));
  Click("MenuCanvas/Map/Campaign");
  Click("MenuCanvas/Map/Play");
  EXPECT_EQ(Visible(), (std::set<std::string>{"Hub", "MissionSelection"}));
  Click("MenuCanvas/MissionSelection/Play");
  ASSERT_TRUE(WaitForScene(content::kGameplayScenes[0]));
  StepFrames(2);
  ASSERT_NE(GameManagerScript::Instance.get(), nullptr);

  // The menu's façade plays the mission: gameplay music, quieter, and the voice lines.
  GameManagerScript* session = GameManagerScript::Instance.get();
  EXPECT_EQ(SoundManagerScript::Instance.get(), sound);
  AudioSource* music = sound->musicSource.get();
  ASSERT_TRUE(music->isPlaying());
  EXPECT_EQ(music->clip->name, "music_gameplay");
  EXPECT_FLOAT_EQ(music->volume, 0.25f);
  EXPECT_TRUE(music->loop);
  session->TriggerHeadshot();
  EXPECT_EQ(LinesPlayed("vo_headshot"), 1);
  // The kill line gives way to the headshot banner while it is up.
  ASSERT_TRUE(session->headshot);
  session->headshot->SetActive(true);
  sound->TriggerAtEnemyKillVO();
  EXPECT_EQ(LinesPlayed("vo_enemy_down"), 0);
  session->headshot->SetActive(false);
  sound->TriggerAtEnemyKillVO();
  ASSERT_EQ(LinesPlayed("vo_enemy_down"), 1);
  const AudioPlayRecord& kill = rt().Service<AudioService>().plays().back();
  EXPECT_GE(kill.volume, 0.3f);
  EXPECT_LE(kill.volume, 0.8f);

  // The in-game weapon-store button leaves its request in the holder: the menu opens on the hub.
  MMDataPersistenceHolderScript::Instance->isWeaponStore = true;
  LoadScene(content::kMainMenuScene);
  StepFrames(1);
  EXPECT_EQ(Visible(), (std::set<std::string>{"Hub"}));
  EXPECT_FALSE(MMDataPersistenceHolderScript::Instance->isWeaponStore);
  EXPECT_EQ(SoundManagerScript::Instance.get(), sound);
  EXPECT_EQ(Object::FindObjectsOfType<SoundManagerScript>().size(), 1u);
  EXPECT_EQ(music->clip->name, "music_menu");
}

TEST_F(MainMenuScenarioTest, QuickPlayFirstLaunchesMissionZeroThenTheStoredMission) {
  LoadScene(content::kMainMenuScene);
  StepFrames(1);
  PlayerPrefs::SetInt("Episode_0", 2);
  Click("MenuCanvas/TopBar/Map");
  Click("MenuCanvas/Map/Back");
  Click("MenuCanvas/GameModes/QuickPlay");
  ASSERT_TRUE(WaitForScene(content::kGameplayScenes[0]));
  EXPECT_EQ(MMDataPersistenceHolderScript::Instance->selectedMission, 0);
  EXPECT_EQ(GameManagerScript::Instance->missionCounter->text, "1-1");

  LoadScene(content::kMainMenuScene);
  StepFrames(1);
  Click("MenuCanvas/TopBar/Map");
  Click("MenuCanvas/Map/Back");
  Click("MenuCanvas/GameModes/QuickPlay");
  ASSERT_TRUE(WaitForScene(content::kGameplayScenes[0]));
  EXPECT_EQ(MMDataPersistenceHolderScript::Instance->selectedMission, 2);
  EXPECT_EQ(GameManagerScript::Instance->missionCounter->text, "1-3");
}

}  // namespace
