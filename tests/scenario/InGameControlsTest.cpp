// The touch controls of the "Controller" scene belong to the gameplay scene's UI controller:
// it hides them by group, shows auto-fire on the fire button, swaps the stick's knob for
// auto-run, and the dead player fades them out.
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIAutomation.h"
#include "game/profile/PrefsKeys.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"
#include "platform/touch_input/TouchButton.h"
#include "platform/touch_input/TouchControls.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Each test enters the first mission, acts by HUD clicks or direct calls on the game's scripts,
// then reads the outcome off the scene objects themselves. SetUp has to finish first, since the
// tests use the controller it stores and the touch controls it waits for. Visibility is judged
// through the whole hierarchy, so a button inside a switched-off group counts as hidden.
class InGameControlsTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    EnterFirstMission();
    // The gameplay scene brings the controls in beside itself.
    for (int i = 0; i < 30 && !touch_input::TouchControls::Instance; ++i)
      StepFrames(1);
    // The wait above gives up silently after 30 frames; this assertion ends the test before
    // Control() can dereference a null Instance.
    ASSERT_NE(touch_input::TouchControls::Instance.get(), nullptr);
    ui = GP_UIManagerScript::instance.get();
    ASSERT_NE(ui, nullptr);
  }
  GameObject* Control(const std::string& name) {
    touch_input::TouchButton* b = touch_input::TouchControls::Instance->FindButton(name);
    return b ? b->gameObject() : nullptr;
  }
  // A missing object also reads as hidden, so a test expecting false must first prove the object
  // exists.
  static bool Shown(GameObject* go) { return go && go->activeInHierarchy(); }
  static bool Shown(const char* path) { return Shown(UIAutomation::FindAny(path)); }

  GP_UIManagerScript* ui = nullptr;
};

TEST_F(InGameControlsTest, TheUiControllerHidesTheControlsByGroup) {
  ASSERT_EQ(ui->controllerUI.size(), 2u);
  GameObject* fire = Control(InputNames::Fire1);
  GameObject* jump = Control(InputNames::Jump);
  ASSERT_TRUE(Shown(fire) && Shown(jump));
  struct Step {
    bool allControls;  // ToSetPlayerUI, else ToSetShootingUI
    bool on, fireShown, jumpShown;
  };
  // Vehicles take the shooting group away; cut-scenes take everything.
  for (Step c : {Step{false, false, false, true}, Step{false, true, true, true},
                 Step{true, false, false, false}, Step{true, true, true, true}}) {
    // The rows share one controller and build on each other: the second brings the shooting group
    // back before the third hides everything.
    if (c.allControls) {
      ui->ToSetPlayerUI(c.on);
    } else {
      ui->ToSetShootingUI(c.on);
    }
    EXPECT_EQ(Shown(fire), c.fireShown);
    EXPECT_EQ(Shown(jump), c.jumpShown);
  }
}

TEST_F(InGameControlsTest, AutoFireShowsOnTheFireButtonAndAutoRunOnTheStick) {
  GameObject* fire = Control(InputNames::Fire1);
  ASSERT_NE(fire, nullptr);
  // The clicks toggle a saved setting, so expectations start from its opposite: saved 0 expects
  // on, then off, ending where it began.
  const bool autoFire = PlayerPrefs::GetInt(prefs_keys::isAutoFire) == 1;
  for (bool on : {!autoFire, autoFire}) {
    Click("InGameUI/HUD/AutoFire");
    const float scale =
        on ? GP_UIManagerScript::kAutoFireButtonScale : GP_UIManagerScript::kManualFireButtonScale;
    EXPECT_FLOAT_EQ(fire->transform()->localScale().x, scale);
    // Checks both directions: the colour must match when on and differ when off.
    EXPECT_EQ(fire->GetComponent<Image>()->color == ui->autoFireColor, on);
  }
  GameObject* knob =
      UIAutomation::FindAny("ControllerCanvas/TouchControls/MoveControls/Joystick/Nob");
  GameObject* runKnob =
      UIAutomation::FindAny("ControllerCanvas/TouchControls/MoveControls/Joystick/RunNob");
  ASSERT_TRUE(knob && runKnob);
  EXPECT_TRUE(Shown(knob));
  EXPECT_FALSE(Shown(runKnob));
  Click("InGameUI/HUD/Run");
  EXPECT_FALSE(Shown(knob));
  EXPECT_TRUE(Shown(runKnob));
  Click("InGameUI/HUD/Run");
  EXPECT_TRUE(Shown(knob));
  EXPECT_FALSE(Shown(runKnob));
}

TEST_F(InGameControlsTest, TheDeadPlayerFadesTheControlsOut) {
  ASSERT_FALSE(ui->controllerUI.empty());
  GameManagerScript::Instance->DoPlayerDie();
  StepFrames(2);
  for (auto& group : ui->controllerUI) {
    ASSERT_TRUE(group);
    // Fading leaves the objects active, so Shown() would not notice it; the alpha is read instead.
    EXPECT_FLOAT_EQ(group->GetComponent<CanvasGroup>()->alpha, 0.0f) << group->name;
  }
}

}  // namespace
