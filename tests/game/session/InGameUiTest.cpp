// The in-game UI controller in the real gameplay scene: pause, screens and their order, the
// navigation buttons, auto-fire, sensitivity, crosshair and the run toggle.
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/frontend/LoadingScreen.h"
#include "game/player/camerarotate.h"
#include "game/player/playercontroller.h"
#include "game/player/playerrotate.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/weapons/raycastfire.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Works the in-game UI controller through clicks on the scene's buttons and through direct calls,
// then checks screens, time scale, stored settings and colours. SetUp enters the mission first
// because the controller is taken from the loaded scene. A button that leaves the scene has to be
// followed by FinishLoading, and from then on ui refers to a scene that is gone, so such tests
// fetch the instance again.
class InGameUiTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    EnterFirstMission();
    ui = GP_UIManagerScript::instance.get();
    ASSERT_NE(ui, nullptr);
  }
  // The id is used directly as an index into Screens, so pass one of the controller's screen
  // constants.
  bool Shown(int id) { return ui->Screens[static_cast<std::size_t>(id)]->activeSelf(); }
  // Until the loading overlay has run its action.
  void FinishLoading() {
    // Held by reference: the overlay may go with the scene it loads away from.
    Ref<LoadingScreen> overlay = LoadingScreen::instance;
    // Until the overlay has faded too: while it is up nothing beneath it takes a tap.
    auto up = [&overlay] {
      // Looked up again on each pass, since the overlay can be destroyed between two frames; a
      // null result ends the wait.
      LoadingScreen* loading = overlay.get();
      return loading &&
             (loading->loading() || (loading->Loading_BG && loading->Loading_BG->activeSelf()));
    };
    // The limit keeps a load that never finishes from hanging the run; the caller's own checks
    // then report it.
    for (int i = 0; i < 1000 && up(); ++i)
      StepFrames(1);
    StepFrames(2);
  }
  GP_UIManagerScript* ui = nullptr;
};

TEST_F(InGameUiTest, PauseUsesATinyTimeScaleAndResumeRestoresIt) {
  Click("InGameUI/HUD/Pause");
  StepFrames(1);
  EXPECT_TRUE(Shown(GP_UIManagerScript::kPauseScreen));
  // Not quite zero, so game time still creeps on: one game second would take 10,000 real ones.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0001f);
  EXPECT_TRUE(ui->isGamePause);
  // The panel group is hidden through its alpha, so resuming has to bring it back to 1.
  EXPECT_FLOAT_EQ(ui->HideScreenThingsForPanels[0]->alpha, 0.0f);
  Click("InGameUI/PauseScreen/Resume");
  EXPECT_FALSE(Shown(GP_UIManagerScript::kPauseScreen));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(ui->isGamePause);
  EXPECT_FLOAT_EQ(ui->HideScreenThingsForPanels[0]->alpha, 1.0f);
}

TEST_F(InGameUiTest, AFailedMissionCannotTurnIntoAnotherScreen) {
  ui->TriggerScreen(GP_UIManagerScript::kCompleteScreen, 4.0f);  // a victory on its way...
  ui->TriggerScreen(GP_UIManagerScript::kFailedScreen, 0.0f);    // ...but the player died
  // Runs past the four seconds of the first request, so a victory screen still pending would have
  // appeared by now.
  AdvanceRealSeconds(4.5f);
  EXPECT_TRUE(Shown(GP_UIManagerScript::kFailedScreen));
  EXPECT_FALSE(Shown(GP_UIManagerScript::kCompleteScreen));
}

TEST_F(InGameUiTest, NextMissionWrapsAtFifty) {
  auto* holder = MMDataPersistenceHolderScript::Instance.get();
  // Mission 10 simply moves on to 11, while 49 goes back to 1, neither on to 50 nor down to 0.
  for (auto [from, to] : {std::pair{10, 11}, std::pair{49, 1}}) {
    SCOPED_TRACE(from);
    holder->selectedMission = from;
    // The instance is fetched anew because the first round has replaced the scene that ui came
    // from; the holder outlives the reload and can be kept.
    GP_UIManagerScript::instance->TriggerScreen(GP_UIManagerScript::kCompleteScreen, 0.0f);
    StepFrames(1);
    Click("InGameUI/MissionComplete/Next");
    FinishLoading();
    EXPECT_EQ(holder->selectedMission, to);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, content::kGameplayScenes[0]);
    ASSERT_NE(GP_UIManagerScript::instance.get(), nullptr);  // the reloaded scene's own
  }
}

TEST_F(InGameUiTest, WeaponStoreButtonLandsOnTheMenuWithTheRequest) {
  ui->TriggerScreen(GP_UIManagerScript::kFailedScreen, 0.0f);
  StepFrames(1);
  Click("InGameUI/MissionFailed/WeaponStore");
  FinishLoading();
  EXPECT_EQ(SceneManager::GetActiveScene()->name, content::kMainMenuScene);
  // The menu must not inherit a slowed or stopped clock from the gameplay scene.
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(InGameUiTest, AutoFireTogglesTheFireButtonAndIndicators) {
  PlayerPrefs::SetInt("isAutoFire", 1);
  ui->SetFireState();
  GameObject* fire = GameObject::Create("FireButton");
  ui->btnFireObj = {fire};
  // Starting from 1, the first click stores 0 and gives the large button (2.84576) with the second
  // indicator; the second click stores 1 and gives scale 2 with the first indicator.
  for (int round = 0; round < 2; ++round) {
    ui->OnAutoFireClick();
    const bool on = PlayerPrefs::GetInt("isAutoFire") == 1;
    ASSERT_NE(ui->rayCast.get(), nullptr);
    EXPECT_EQ(ui->rayCast->isAutoFire, on);
    EXPECT_EQ(ui->btnAutoFireGP[0]->activeSelf(), on);
    EXPECT_EQ(ui->btnAutoFireGP[1]->activeSelf(), !on);
    EXPECT_FLOAT_EQ(fire->transform()->localScale().x, on ? 2.0f : 2.84576f);
  }
  ui->OnAutoFireClick();
  EXPECT_FLOAT_EQ(fire->transform()->localScale().x, 2.84576f);
}

TEST_F(InGameUiTest, SensitivityDefaultsAfterAMomentAndTheButtonsStayInTheSliderRange) {
  PlayerPrefs::SetFloat("ControllerSensitivity", 9.8f);
  ui->OnEnable();  // the slider shows the stored value
  // The stored value reaches the two rotators only after a moment of game time, not at once in
  // OnEnable.
  AdvanceGameSeconds(1.6f);
  EXPECT_FLOAT_EQ(ui->rotCameraX->normalSens, 9.8f);
  EXPECT_FLOAT_EQ(ui->rotCameraY->normalSens, 9.8f);
  ui->IncreaseSensitivity();
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ControllerSensitivity"), 10.0f);  // not 10.1
  ui->DecreaseSensitivity();
  // One step is 0.3 and starts from the clamped value: 10.0 - 0.3 = 9.7. Had 10.1 been kept, this
  // would be 9.8.
  EXPECT_NEAR(PlayerPrefs::GetFloat("ControllerSensitivity"), 9.7f, 1e-5f);
}

TEST_F(InGameUiTest, CrosshairColoursAndTheRunToggle) {
  ui->SetCrossHairOnEnemy(true);
  EXPECT_TRUE(ui->crossHairImages[0]->color == Color(1, 0, 0, 1));
  ui->SetCrossHairOnEnemy(false);
  EXPECT_TRUE(ui->crossHairImages[0]->color == Color(0, 1, 0, 1));
  ui->SetCrossHairOnCompanion(true);
  EXPECT_TRUE(ui->crossHairImages[0]->color == ui->crosshairColorOnCompanion);
  // The two setters rest on different colours, green after an enemy and white after a companion,
  // so the call made last decides what is seen.
  ui->SetCrossHairOnCompanion(false);
  EXPECT_TRUE(ui->crossHairImages[0]->color == Color(1, 1, 1, 1));

  Click("InGameUI/HUD/Run");
  EXPECT_TRUE(ui->_playercontroller->isRun);
  EXPECT_TRUE(ui->btnRun->color == Color(1, 0.92156863f, 0.015686275f, 1));
  Click("InGameUI/HUD/Run");
  EXPECT_FALSE(ui->_playercontroller->isRun);
  EXPECT_TRUE(ui->btnRun->color == Color(1, 1, 1, 1));
}

}  // namespace
