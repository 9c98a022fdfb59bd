// The sound façade's tracks and gates, and the settings panel, in the real menu scene.
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIAutomation.h"
#include "game/frontend/SettingPanel.h"
#include "tests/game/frontend/MenuFixture.h"

using namespace engine;

namespace {

class SoundAndSettingsTest : public frontendtest::MenuFixture {
 protected:
  void SetUp() override { EnterMenu(); }
  // Fetches the panel anew each time. After a scene load or a restart the earlier pointer belongs
  // to a scene that is gone, so call this again before using panel.
  void OpenSettings() {
    Click("MenuCanvas/TopBar/Settings");
    panel = GameObject::Find("MenuCanvas/Settings")->GetComponent<SettingPanel>();
    ASSERT_NE(panel, nullptr);
  }
  SettingPanel* panel = nullptr;
};

// All tracks share one source, so starting a track must set the clip, the volume and the loop flag
// together. Otherwise the gameplay track's 0.25 would carry over into the completed jingle, or the
// menu's loop into the failed one.
TEST_F(SoundAndSettingsTest, MusicTracks) {
  struct Case {
    int id;
    const char* clip;
    float volume;
    bool loop;
  };
  const Case cases[] = {
      {0, "music_menu", 1.0f, true},
      {1, "music_gameplay", 0.25f, true},
      {2, "music_completed", 1.0f, false},
      {3, "music_failed", 1.0f, false},
  };
  AudioSource* music = sound->musicSource.get();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    sound->TriggerMusic(c.id);
    ASSERT_TRUE(music->isPlaying());
    EXPECT_EQ(music->clip->name, c.clip);
    EXPECT_FLOAT_EQ(music->volume, c.volume);
    EXPECT_EQ(music->loop, c.loop);
  }
  // The completed jingle plays once and ends by itself.
  sound->TriggerMusic(2);
  // Runs game time past the jingle's end. A track that wrongly looped would still be playing here.
  AdvanceGameSeconds(6.5f);
  EXPECT_FALSE(music->isPlaying());
  // Something has to be playing before the unknown id is tried. The jingle has already ended, so
  // without this line the last check would hold even if track 7 did nothing at all.
  sound->TriggerMusic(0);
  sound->TriggerMusic(7);  // an unknown track stops the music and starts nothing
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(SoundAndSettingsTest, ButtonSoundsObeyTheSwitchButCoinsOnlyTheMute) {
  AudioSource* effects = sound->soundSource.get();
  // Counts are compared with a starting value, because the audio service's record may already hold
  // earlier plays.
  const int buttons = audio().CountPlays("button_1");
  sound->TriggerBtnSFX(0);
  EXPECT_EQ(audio().CountPlays("button_1"), buttons + 1);
  sound->TriggerBtnSFX(42);  // no such sound: a log line, nothing played
  sound->TriggerBtnSFX(-1);

  // The switch is a gate inside the façade: the six calls below must add nothing to the play
  // record. The coin sound passes this gate.
  sound->isSound = false;
  const long totalBefore = static_cast<long>(audio().totalPlays());
  sound->TriggerBtnSFX(0);
  sound->TriggerOtherSFX(0);
  sound->TriggerHeadshot();
  sound->TriggerAtReloadingVO();
  sound->TriggerHumanDeathSFX();
  sound->TriggerATStartVO();
  EXPECT_EQ(static_cast<long>(audio().totalPlays()), totalBefore);
  sound->TriggerCoinSFX();
  // The assertion also guards the read of the last record just below.
  ASSERT_EQ(static_cast<long>(audio().totalPlays()), totalBefore + 1);
  const AudioPlayRecord& coin = audio().plays().back();
  EXPECT_EQ(coin.clip, "coin");
  EXPECT_GE(coin.volume, 0.7f);
  EXPECT_LE(coin.volume, 1.0f);
  EXPECT_FALSE(coin.muted);
  // Mute works on the source, not on the façade. The coin is still recorded as a play, so the test
  // looks at the record's muted mark and not at the number of plays.
  effects->mute = true;
  sound->TriggerCoinSFX();
  EXPECT_TRUE(audio().plays().back().muted);

  // Outside a mission there is no session: the kill line stays silent even with sound on.
  sound->isSound = true;
  // The switch is back on, so it cannot be what keeps the kill line silent.
  const long beforeKill = static_cast<long>(audio().totalPlays());
  sound->TriggerAtEnemyKillVO();
  EXPECT_EQ(static_cast<long>(audio().totalPlays()), beforeKill);
}

// The façade outlives its scene, and loading the menu a second time must not leave two of them.
// The same pointer and a count of one together show that the first one stays.
TEST_F(SoundAndSettingsTest, OneFacadeSurvivesEveryLoad) {
  SoundManagerScript* first = sound;
  LoadScene("WeaponSelection");
  EXPECT_EQ(SoundManagerScript::Instance.get(), first);
  EnterMenu();
  EXPECT_EQ(sound, first);
  EXPECT_EQ(Object::FindObjectsOfType<SoundManagerScript>().size(), 1u);
  EXPECT_EQ(first->musicSource->clip->name, "music_menu");
}

// The panel writes both the live listener and the stored keys "sounds" and "volm". The restart
// then shows that the menu restores the listener from those keys without the panel.
TEST_F(SoundAndSettingsTest, MasterSwitchPausesAllAudioAndSurvivesARestart) {
  OpenSettings();
  EXPECT_TRUE(panel->IsSoundson);
  EXPECT_EQ(panel->BTNSound->GetComponent<Image>()->sprite.name, "switch_on");
  AudioSource* music = sound->musicSource.get();
  ASSERT_TRUE(music->isPlaying());

  Click("MenuCanvas/Settings/SoundSwitch");
  EXPECT_FALSE(panel->IsSoundson);
  EXPECT_TRUE(static_cast<bool>(AudioListener::pause));
  // The default of 1 means a missing key would read as on, so 0 proves that the switch was really
  // stored.
  EXPECT_EQ(PlayerPrefs::GetInt("sounds", 1), 0);
  EXPECT_EQ(panel->BTNSound->GetComponent<Image>()->sprite.name, "switch_off");
  // Every source stands still while the listener is paused.
  const float at = music->time;
  StepFrames(30);
  EXPECT_FLOAT_EQ(music->time, at);
  ASSERT_TRUE(UIAutomation::SetSlider("MenuCanvas/Settings/Volume", 0.4f));
  EXPECT_FLOAT_EQ(static_cast<float>(AudioListener::volume), 0.4f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volm", 1.0f), 0.4f);

  // After a restart the menu is silent from the start, before anyone opens the panel.
  Restart();
  EnterMenu();
  EXPECT_TRUE(static_cast<bool>(AudioListener::pause));
  EXPECT_FLOAT_EQ(static_cast<float>(AudioListener::volume), 0.4f);
  OpenSettings();
  EXPECT_FALSE(panel->IsSoundson);
  EXPECT_FLOAT_EQ(panel->SLDR_Volume->GetValue(), 0.4f);
  EXPECT_EQ(panel->BTNSound->GetComponent<Image>()->sprite.name, "switch_off");

  Click("MenuCanvas/Settings/SoundSwitch");
  EXPECT_FALSE(static_cast<bool>(AudioListener::pause));
  EXPECT_EQ(PlayerPrefs::GetInt("sounds"), 1);
  // Goes through sound, which EnterMenu renewed after the restart. The local music pointer dates
  // from before it and must not be used here.
  const float before = sound->musicSource->time;
  StepFrames(30);
  EXPECT_GT(sound->musicSource->time, before);
}

TEST_F(SoundAndSettingsTest, PanelSensitivityAutoFireAndLinks) {
  // Both settings are stored before the panel opens, because opening is when it copies them into
  // its widgets.
  PlayerPrefs::SetInt("isAutoFire", 0);
  PlayerPrefs::SetFloat("ControllerSensitivity", 3.2f);
  OpenSettings();
  EXPECT_FLOAT_EQ(panel->SLDR_sensitvity->GetValue(), 3.2f);
  EXPECT_FALSE(panel->AutoShootOn);
  EXPECT_EQ(panel->_AutoShooton->GetComponent<Image>()->sprite.name, "switch_off");

  // The panel's switch runs the menu's auto-fire toggle, which stores the choice.
  Click("MenuCanvas/Settings/AutoFire");
  EXPECT_TRUE(panel->AutoShootOn);
  EXPECT_EQ(panel->_AutoShooton->GetComponent<Image>()->sprite.name, "switch_on");
  EXPECT_EQ(PlayerPrefs::GetInt("isAutoFire"), 1);

  ASSERT_TRUE(UIAutomation::SetSlider("MenuCanvas/Settings/Sensitivity", 1.7f));
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ControllerSensitivity"), 1.7f);
  Click("MenuCanvas/Settings/SensitivityPlus");
  // One press adds 0.3, so 1.7 becomes 2.0. The sum of two floats may miss 2.0 slightly, hence the
  // tolerance.
  EXPECT_NEAR(PlayerPrefs::GetFloat("ControllerSensitivity"), 2.0f, 1e-5f);

  // Changed while hidden (the menu's own buttons, the pause screen): shown on the next opening.
  Click("MenuCanvas/Settings/Close");
  EXPECT_EQ(Shown(), (std::set<int>{}));
  PlayerPrefs::SetFloat("ControllerSensitivity", 4.4f);
  OpenSettings();
  EXPECT_FLOAT_EQ(panel->SLDR_sensitvity->GetValue(), 4.4f);

  // Two of these four clicks open a page: RateUs and PolicyLink, in that order. Privacy and Close
  // just show and hide the inner panel.
  Click("MenuCanvas/Settings/RateUs");
  Click("MenuCanvas/Settings/Privacy");
  Click("MenuCanvas/Settings/PrivacyPanel/PolicyLink");
  Click("MenuCanvas/Settings/PrivacyPanel/Close");
  EXPECT_FALSE(UIAutomation::CanClick("MenuCanvas/Settings/PrivacyPanel/Close"));
  ASSERT_EQ(Application::openedUrls().size(), 2u);
  EXPECT_EQ(Application::openedUrls()[0], panel->rateUsUrl);
  EXPECT_EQ(Application::openedUrls()[1], menu->privacyPolicyUrl);
}

}  // namespace
