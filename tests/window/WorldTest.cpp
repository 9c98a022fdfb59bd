// The world as a player sees it in the window (under xvfb in CI): soldiers drawn as jointed
// figures that go down when killed and stay down, and the camera's screen taken from the
// frame's input rather than from the draw.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/window/DesktopInputDriver.h"
#include "engine/render/window/WindowPresenter.h"
#include "game/ai/SoldierHealth.h"
#include "platform/tactical_ai/Soldier.h"
#include "tests/support/GameTest.h"
#include "tests/window/FrameTiming.h"

using namespace engine;

namespace {

class WorldWindowTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    if (!WindowPresenter::DisplayAvailable()) GTEST_SKIP() << "no display to open a window on";
    WindowOptions options;
    options.vsync = false;
    options.hiddenUi = {"ControllerCanvas"};
    window_ = std::make_unique<WindowPresenter>(options);
    std::string why;
    ASSERT_TRUE(window_->Open(&why)) << why;
    rt().input().AddDriver(window_->inputDriver());
  }
  void TearDown() override { window_.reset(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(window_->PumpEvents());
      rt().Step();
      window_->Present(rt());
    }
  }

  std::unique_ptr<WindowPresenter> window_;
};

TEST_F(WorldWindowTest, AKilledSoldiersFigureIsLowerAfterTheDeathThanBefore) {
  EnterFirstMission();
  tactical_ai::Soldier* soldier = nullptr;
  // Game frames alone until the first wave is out: only what is checked needs drawing.
  for (int i = 0; i < 900 && !soldier; ++i) {
    StepFrames(1);
    for (tactical_ai::Soldier* s : tactical_ai::Soldier::Live())
      if (s->GetComponent<SoldierHealth>()) soldier = s;
  }
  ASSERT_NE(soldier, nullptr) << "no soldier came in the first mission";
  Frames(2);
  GameObject* root = soldier->gameObject();
  const Ref<GameObject> alive = root;
  Vector3 lo, hi;
  ASSERT_TRUE(window_->DrawnBounds(root, &lo, &hi)) << "the soldier was not drawn as a figure";
  const float feet = root->transform()->position().y;
  EXPECT_GT(hi.y - feet, 1.6f) << "a standing soldier's figure is not a man's height";
  EXPECT_LT(lo.y - feet, 0.2f) << "the standing figure's feet are not on the ground";

  // Lowered as the soldier lowers itself to crouch: the figure is shorter, its feet still on
  // the ground (the legs fold rather than sink).
  Transform* body = root->transform()->Find("Body");
  ASSERT_NE(body, nullptr);
  const Vector3 standingBody = body->localPosition();
  body->SetLocalPosition(standingBody - Vector3(0, 0.6f, 0));
  Frames(1);
  Vector3 crouchLo, crouchHi;
  ASSERT_TRUE(window_->DrawnBounds(root, &crouchLo, &crouchHi));
  EXPECT_LT(crouchHi.y, hi.y - 0.4f) << "the crouching figure is as tall as the standing one";
  EXPECT_NEAR(crouchLo.y, lo.y, 0.12f) << "the crouching figure's feet left the ground";
  body->SetLocalPosition(standingBody);

  // How a fight draws here (for the record; no timing is asserted): the mission's soldiers
  // shooting at the player, who stands.
  const windowtest::FrameTimes times = windowtest::TimedFrames(*window_, rt(), 60);
  std::printf("[ window   ] a fight in Env_1: %.1f ms a frame, %.1f of it drawing\n",
              times.totalMs(), times.drawMs);
  ASSERT_TRUE(alive);

  root->GetComponent<SoldierHealth>()->Damage(100000.0f);
  StepFrames(90);
  Frames(2);
  ASSERT_TRUE(alive) << "the body went at once";
  Vector3 deadLo, deadHi;
  ASSERT_TRUE(window_->DrawnBounds(root, &deadLo, &deadHi)) << "the dead soldier is not drawn";
  EXPECT_LT(deadHi.y, hi.y - 1.0f) << "the figure did not fall";
  EXPECT_GT(deadLo.y - feet, -0.3f) << "the figure fell through the ground";
}

// The screen a camera projects to is the window's, applied with the frame's input; a camera
// enabled later takes it too, and nothing the draw does changes it.
class DesktopInputDriverFrame : public enginetest::EngineTest {};

TEST_F(DesktopInputDriverFrame, CamerasTakeTheScreenSizeAtTheStartOfTheFrame) {
  auto driver = std::make_shared<DesktopInputDriver>();
  rt().input().AddDriver(driver);
  auto* first = GameObject::Create("Eye")->AddComponent<Camera>();
  const int defaultWidth = first->pixelWidth;
  driver->SetScreenSize({800.0f, 600.0f});
  EXPECT_EQ(first->pixelWidth, defaultWidth) << "the size waits for the next frame";
  StepFrames(1);
  EXPECT_EQ(first->pixelWidth, 800);
  EXPECT_EQ(first->pixelHeight, 600);
  EXPECT_FLOAT_EQ(first->aspect(), 800.0f / 600.0f);
  auto* later = GameObject::Create("Later")->AddComponent<Camera>();
  EXPECT_EQ(later->pixelWidth, 800);
  EXPECT_EQ(later->pixelHeight, 600);
  driver->SetScreenSize({1024.0f, 768.0f});
  StepFrames(1);
  EXPECT_EQ(later->pixelWidth, 1024);
  EXPECT_EQ(first->pixelHeight, 768);
}

}  // namespace
