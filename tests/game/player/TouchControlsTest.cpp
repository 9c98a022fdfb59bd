// The touch-control layer: on-screen widgets written into the virtual axes and buttons.
#include "platform/touch_input/TouchButton.h"
#include "platform/touch_input/TouchControls.h"
#include "platform/touch_input/TouchJoystick.h"
#include "platform/touch_input/TouchLookPad.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using namespace touch_input;

namespace {

// Feeds pointer events to the widgets and reads the outcome from the engine's input state, as game
// code would. A widget takes PointerDown, Drag or PointerUp at once, but the tests step a frame
// before reading, because the axes and buttons change with the frame. Buttons and the stick keep
// their value while held, whereas the look pad reports movement since the last frame.
class TouchControlsTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    GameObject* root = GameObject::Create("TouchControls");
    auto add = [&](const char* name) {
      GameObject* go = GameObject::Create(name);
      go->transform()->SetParent(root->transform(), false);
      return go;
    };
    fire = add("Fire")->AddComponent<TouchButton>();
    fire->button = "Fire1";
    jump = add("Jump")->AddComponent<TouchButton>();
    jump->button = "Jump";
    stick = add("Stick")->AddComponent<TouchJoystick>();
    pad = add("Look")->AddComponent<TouchLookPad>();
    // Added last, when the four widgets already hang under the root it is put on.
    controls = root->AddComponent<TouchControls>();
  }
  InputState& in() { return rt().input(); }

  TouchControls* controls = nullptr;
  TouchButton* fire = nullptr;
  TouchButton* jump = nullptr;
  TouchJoystick* stick = nullptr;
  TouchLookPad* pad = nullptr;
};

TEST_F(TouchControlsTest, ButtonsHoldWhileTouchedAndAQuickTapLastsOneFrame) {
  EXPECT_EQ(controls->FindButton("Jump"), jump);
  fire->PointerDown();
  StepFrames(1);
  EXPECT_TRUE(in().GetButtonDown("Fire1"));
  StepFrames(3);
  EXPECT_TRUE(in().GetButton("Fire1"));
  // The down edge belongs to the first frame alone, while the held state lasts until PointerUp.
  EXPECT_FALSE(in().GetButtonDown("Fire1"));
  fire->PointerUp();
  StepFrames(1);
  EXPECT_FALSE(in().GetButton("Fire1"));
  EXPECT_TRUE(in().GetButtonUp("Fire1"));

  jump->Tap();  // down and up between two frames
  StepFrames(1);
  EXPECT_TRUE(in().GetButtonDown("Jump"));
  EXPECT_TRUE(in().GetButton("Jump"));
  StepFrames(1);
  EXPECT_FALSE(in().GetButton("Jump"));
}

// Full deflection is 120 units of drag, so 60 gives 0.5. Longer drags keep their direction but are
// cut to length 1: (300, 400) is 500 long and gives (0.6, 0.8).
TEST_F(TouchControlsTest, TheStickGivesUnitAxesFromTheDragAndCentresOnRelease) {
  struct Case {
    Vector2 drag;
    Vector2 axes;
  } cases[] = {{{0, 60}, {0, 0.5f}}, {{-120, 0}, {-1, 0}}, {{300, 400}, {0.6f, 0.8f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drag.x);
    stick->PointerDown({500, 300});
    stick->Drag(Vector2(500, 300) + c.drag);
    StepFrames(1);
    EXPECT_NEAR(in().GetAxis("Horizontal"), c.axes.x, 1e-5f);
    EXPECT_NEAR(in().GetAxis("Vertical"), c.axes.y, 1e-5f);
    stick->PointerUp();
    StepFrames(1);
    EXPECT_EQ(in().GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(in().GetAxis("Vertical"), 0.0f);
  }
  // One bad component discards the whole value, so the valid 1 in y must not get through either.
  stick->SetValue({NAN, 1});  // garbage from a driver reads as centred
  StepFrames(1);
  EXPECT_EQ(in().GetAxis("Vertical"), 0.0f);
}

// Drags within one frame add up, at 0.1 per unit: 20 and 10 to the right make 3.0, and 10 down
// makes -1.0.
TEST_F(TouchControlsTest, LookDragsAreOneFrameDeltas) {
  pad->PointerDown({1400, 500});
  pad->Drag({1420, 500});
  pad->Drag({1430, 490});
  StepFrames(1);
  EXPECT_FLOAT_EQ(in().GetAxis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(in().GetAxis("Mouse Y"), -1.0f);
  StepFrames(1);  // the finger rests: no look
  EXPECT_EQ(in().GetAxis("Mouse X"), 0.0f);
  pad->Drag({1440, 490});
  StepFrames(1);
  EXPECT_FLOAT_EQ(in().GetAxis("Mouse X"), 1.0f);
}

TEST_F(TouchControlsTest, HidingTheControlsLetsGoOfEverything) {
  fire->PointerDown();
  stick->SetValue({0, 1});
  StepFrames(1);
  ASSERT_TRUE(in().GetButton("Fire1"));
  controls->gameObject()->SetActive(false);
  StepFrames(1);
  EXPECT_FALSE(in().GetButton("Fire1"));
  EXPECT_EQ(in().GetAxis("Vertical"), 0.0f);
  // The press must be dropped, not kept until the controls come back, or the button would fire on
  // its own when shown.
  fire->PointerDown();  // a hidden button cannot be touched
  controls->gameObject()->SetActive(true);
  StepFrames(1);
  EXPECT_FALSE(in().GetButton("Fire1"));
}

// An untouched widget must not write its zero or released state each frame, since that would wipe
// input from another source. The hold covers ten frames and is checked after five.
TEST_F(TouchControlsTest, IdleWidgetsLeaveScriptedInputAlone) {
  script().HoldAxis("Vertical", 1.0f, 0, 10);
  script().HoldButton("Fire1", 0, 10);
  StepFrames(5);
  EXPECT_EQ(in().GetAxis("Vertical"), 1.0f);
  EXPECT_TRUE(in().GetButton("Fire1"));
}

}  // namespace
