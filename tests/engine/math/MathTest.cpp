// The engine's math conventions: rounding, axes, Euler angles.
#include <cmath>

#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// The table pairs ties with near misses: 2.5 goes down to 2 and 3.5 up to 4, as both results are
// even, while 2.6 goes to 3 by distance alone.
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
  for (Vector3 e : {Vector3(10, 20, 30), Vector3(350, 45, 0), Vector3(0, 270, 5)}) {
    Vector3 back = Quat::EulerAngles(Quat::Euler(e));
    // The rotations are compared rather than the triples, because pitch, yaw and roll are not
    // unique; only yaw must also match as a number, within 0 to 360.
    EXPECT_NEAR(Quat::Angle(Quat::Euler(back), Quat::Euler(e)), 0, 0.01f);
    EXPECT_NEAR(back.y, e.y, 0.01f);
  }
  Quaternion look = Quat::LookRotation({1, 0, 1});
  EXPECT_NEAR(Quat::EulerAngles(look).y, 45.0f, 0.01f);
  // Very short vectors become zero instead of a direction made of rounding noise.
  EXPECT_EQ(Vec3::Normalize({0, 0.000005f, 0}), Vec3::zero);
  EXPECT_NEAR(Vec3::Magnitude(Vec3::Normalize({0, 0.001f, 0})), 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  // 9 plus 3 would overshoot, so the result is the target itself.
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
  // Going from 350 to 10 crosses the wrap and counts as +20.
  EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20, 1e-4f);
  float n = Mathf::PerlinNoise(3.7f, 1.2f);
  EXPECT_GE(n, 0.0f);
  EXPECT_LE(n, 1.0f);
  // The noise depends on its coordinates alone, so asking again gives the same value.
  EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3.7f, 1.2f), n);
}

}  // namespace
