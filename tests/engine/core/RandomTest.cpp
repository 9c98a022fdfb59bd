// Random ranges and seeding.
#include <set>

#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Random draws are checked for their bounds and for repeating after the same seed.
class RandomTest : public enginetest::EngineTest {};

TEST_F(RandomTest, RangesAndSeeding) {
  std::set<int> ints;
  bool sawMax = false;
  // With 5000 draws over four values, missing one is practically impossible, so the set proves
  // both ends of the range.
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
  EXPECT_EQ(ints, (std::set<int>{45454, 45455, 45456, 45457}));  // max excluded
  // An empty range returns its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::InitState(99);
  int a = Random::Range(0, 1000000);
  Random::InitState(99);
  EXPECT_EQ(Random::Range(0, 1000000), a);
  (void)sawMax;
}

}  // namespace
