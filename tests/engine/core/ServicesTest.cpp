// Math conventions, random ranges, virtual input, application and device stand-ins.
#include <cmath>
#include <set>

#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class ServicesTest : public enginetest::EngineTest {};

// Exact halves go to the even integer, so 0.5 gives 0 and 2.5 gives 2, while 1.5 and 3.5 go up to
// 2 and 4. The values 2.4 and 2.6 are no ties and go to the nearest integer.
TEST(MathTest, RoundingGoesToTheEvenNeighbour) {
  struct Case {
    float in;
    int out;
  };
  for (Case c : {Case{0.5f, 0},
                 {1.5f, 2},
                 {2.5f, 2},
                 {3.5f, 4},
                 {-0.5f, 0},
                 {-1.5f, -2},
                 {2.4f, 2},
                 {2.6f, 3},
                 {99.5f, 100}}) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
  }
}

TEST(MathTest, AxesAndEulerConventions) {
  // Y up, Z forward, X right: a quarter turn about Y takes forward to right.
  Vector3 f = Quat::Euler(0, 90, 0) * Vec3::forward;
  EXPECT_NEAR(Vec3::Distance(f, Vec3::right), 0, 1e-5f);
  // Positive pitch about X looks down.
  Vector3 down = Quat::Euler(90, 0, 0) * Vec3::forward;
  EXPECT_NEAR(Vec3::Distance(down, Vec3::down), 0, 1e-5f);
  // Different Euler triples can describe one rotation, so the round trip is judged by the angle
  // between the two quaternions. The yaw is also compared directly, which pins its range: 270 must
  // come back as 270, not as -90.
  for (Vector3 e : {Vector3(10, 20, 30), Vector3(350, 45, 0), Vector3(0, 270, 5)}) {
    Vector3 back = Quat::EulerAngles(Quat::Euler(e));
    EXPECT_NEAR(Quat::Angle(Quat::Euler(back), Quat::Euler(e)), 0, 0.01f);
    EXPECT_NEAR(back.y, e.y, 0.01f);
  }
  Quaternion look = Quat::LookRotation({1, 0, 1});
  EXPECT_NEAR(Quat::EulerAngles(look).y, 45.0f, 0.01f);
  // A length of 0.000005 counts as zero and yields the zero vector, while 0.001 is still scaled up
  // to unit length.
  EXPECT_EQ(Vec3::Normalize({0, 0.000005f, 0}), Vec3::zero);
  EXPECT_NEAR(Vec3::Magnitude(Vec3::Normalize({0, 0.001f, 0})), 1.0f, 1e-5f);
  // The step is capped at the target: from 0 a step of 3 gives 3, but from 9 it would reach 12 and
  // stops at 10.
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
  // The factor is clamped to 1, so 2 gives 10 and not 20.
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
  // The difference takes the short way across the 360 degree wrap: +20, not -340.
  EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20, 1e-4f);
  float n = Mathf::PerlinNoise(3.7f, 1.2f);
  EXPECT_GE(n, 0.0f);
  EXPECT_LE(n, 1.0f);
  EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3.7f, 1.2f), n);
}

TEST(MathTest, TransformHierarchy) {
  // This test uses no fixture, so it needs its own Runtime in place before the first GameObject is
  // created.
  Runtime rt;
  auto* parent = GameObject::Create("P");
  auto* child = GameObject::Create("C");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetRotation(Quat::Euler(0, 90, 0));
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->SetLocalPosition({0, 0, 1});
  // The parent's quarter turn takes the local (0, 0, 1) to (1, 0, 0); adding the parent's (10, 0,
  // 0) gives (11, 0, 0).
  EXPECT_NEAR(Vec3::Distance(child->transform()->position(), {11, 0, 0}), 0, 1e-5f);
  EXPECT_NEAR(Vec3::Distance(child->transform()->forward(), Vec3::right), 0, 1e-5f);
  // Re-parenting keeps the world position by default.
  child->transform()->SetParent(nullptr);
  EXPECT_NEAR(Vec3::Distance(child->transform()->position(), {11, 0, 0}), 0, 1e-5f);
  std::uint64_t stamp = child->transform()->changeStamp();
  // The roles swap here: the old parent now hangs under the child, so raising the child by 1 must
  // lift it to y 1 as well.
  parent->transform()->SetParent(child->transform());
  child->transform()->Translate({0, 1, 0}, Transform::Space::World);
  EXPECT_GT(parent->transform()->changeStamp(), 0u);
  EXPECT_GT(child->transform()->changeStamp(), stamp);
  EXPECT_NEAR(parent->transform()->position().y, 1.0f, 1e-5f);
  LogCapture log;
  child->transform()->SetParent(parent->transform());  // a cycle
  // The refused call logs an error text and changes nothing, so the child remains a root.
  EXPECT_TRUE(log.Contains("descendant"));
  EXPECT_EQ(child->transform()->parent(), nullptr);
}

TEST_F(ServicesTest, RandomRangesAndSeeding) {
  std::set<int> ints;
  bool sawMax = false;
  for (int i = 0; i < 5000; ++i) {
    int v = Random::Range(45454, 45458);
    ints.insert(v);
    float f = Random::Range(2.0f, 3.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 3.0f);
    float u = Random::value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    sawMax |= (u == 1.0f);
  }
  // With 5000 draws over four values, a missing one is practically impossible, so equal sets show
  // that the minimum is included too.
  EXPECT_EQ(ints, (std::set<int>{45454, 45455, 45456, 45457}));  // max excluded
  // An empty integer range returns its minimum.
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::InitState(99);
  int a = Random::Range(0, 1000000);
  Random::InitState(99);
  EXPECT_EQ(Random::Range(0, 1000000), a);
  (void)sawMax;
}

TEST_F(ServicesTest, ButtonEdgesLastOneFrameAndQuickTapsAreNotLost) {
  script().HoldButton("Fire1", 0, 3);
  StepFrames(1);
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
  EXPECT_TRUE(Input::GetButton("Fire1"));
  StepFrames(1);
  EXPECT_FALSE(Input::GetButtonDown("Fire1"));
  EXPECT_TRUE(Input::GetButton("Fire1"));
  // Four frames have now run: the button was held from the first, and the release edge shows on
  // the fourth.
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
  // The third frame lies past the two held ones, so the axis falls back to 0.
  StepFrames(2);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  // An unknown axis name reads as 0.
  EXPECT_FLOAT_EQ(Input::GetAxis("Not an axis"), 0.0f);
}

TEST_F(ServicesTest, ApplicationAndDeviceStandIns) {
  Application::SetTargetFrameRate(300);
  Screen::SetSleepTimeout(Screen::NeverSleep);
  EXPECT_EQ(Application::targetFrameRate(), 300);
  EXPECT_EQ(Screen::sleepTimeout(), Screen::NeverSleep);
  Application::OpenURL("market://details?id=game");
  EXPECT_EQ(Application::openedUrls().back(), "market://details?id=game");

  int notices = 0;
  int id = Application::AddLowMemoryListener([&] { ++notices; });
  Application::SimulateLowMemory();
  Application::RemoveLowMemoryListener(id);
  // The second notice comes after removal by id, so the count must stay at 1.
  Application::SimulateLowMemory();
  EXPECT_EQ(notices, 1);

  SystemInfo::SetSystemMemorySize(1024);
  EXPECT_EQ(SystemInfo::systemMemorySize(), 1024);

  Ping::SetLatencyMs(80);
  Ping online("8.8.8.8");
  EXPECT_FALSE(online.isDone());
  // 0.1 s is longer than the 80 ms latency, so the ping finishes and reports 80.
  AdvanceRealSeconds(0.1f);
  EXPECT_TRUE(online.isDone());
  EXPECT_EQ(online.time(), 80);
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  Ping offline("8.8.8.8");
  AdvanceRealSeconds(2.1f);
  // Without a network a ping still finishes, but its time is -1, so callers must check the time as
  // well as isDone.
  EXPECT_TRUE(offline.isDone());
  EXPECT_EQ(offline.time(), -1);

  Application::Quit();
  EXPECT_TRUE(rt().quitRequested());
}

}  // namespace
