// Virtual input: button edges and axes as the scripted driver writes them.
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class InputTest : public enginetest::EngineTest {};

TEST_F(InputTest, ButtonEdgesLastOneFrameAndQuickTapsAreNotLost) {
  script().HoldButton("Fire1", 0, 3);
  StepFrames(1);
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
  EXPECT_TRUE(Input::GetButton("Fire1"));
  StepFrames(1);
  EXPECT_FALSE(Input::GetButtonDown("Fire1"));
  EXPECT_TRUE(Input::GetButton("Fire1"));
  StepFrames(2);
  EXPECT_TRUE(Input::GetButtonUp("Fire1"));
  EXPECT_FALSE(Input::GetButton("Fire1"));

  // Pressed and released between two frames: seen as down for one frame.
  rt().input().SetButton("Jump", true);
  rt().input().SetButton("Jump", false);
  StepFrames(1);
  EXPECT_TRUE(Input::GetButtonDown("Jump"));
  EXPECT_TRUE(Input::GetButton("Jump"));
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  StepFrames(1);
  EXPECT_FALSE(Input::GetButton("Jump"));

  script().HoldAxis(InputNames::Horizontal, -1.0f, 0, 2);
  StepFrames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
  StepFrames(2);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Not an axis"), 0.0f);
}

}  // namespace
