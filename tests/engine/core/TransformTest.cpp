// The transform hierarchy: world and local placement, re-parenting, change stamps.
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

TEST(TransformTest, Hierarchy) {
  // The Runtime must exist before the objects are created and outlive their use, since no fixture
  // supplies one.
  Runtime rt;
  auto* parent = GameObject::Create("P");
  auto* child = GameObject::Create("C");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetRotation(Quat::Euler(0, 90, 0));
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->SetLocalPosition({0, 0, 1});
  // Local (0, 0, 1) turns into (1, 0, 0) under the parent's yaw, and the parent's x of 10 makes it
  // 11.
  EXPECT_NEAR(Vec3::Distance(child->transform()->position(), {11, 0, 0}), 0, 1e-5f);
  EXPECT_NEAR(Vec3::Distance(child->transform()->forward(), Vec3::right), 0, 1e-5f);
  // Re-parenting keeps the world position by default.
  child->transform()->SetParent(nullptr);
  EXPECT_NEAR(Vec3::Distance(child->transform()->position(), {11, 0, 0}), 0, 1e-5f);
  // The stamp is read before the move so that the later comparison proves it grew.
  std::uint64_t stamp = child->transform()->changeStamp();
  parent->transform()->SetParent(child->transform());
  child->transform()->Translate({0, 1, 0}, Transform::Space::World);
  EXPECT_GT(parent->transform()->changeStamp(), 0u);
  EXPECT_GT(child->transform()->changeStamp(), stamp);
  // The former parent is now the lower one and inherits the rise of 1.
  EXPECT_NEAR(parent->transform()->position().y, 1.0f, 1e-5f);
  LogCapture log;
  child->transform()->SetParent(parent->transform());  // a cycle
  EXPECT_TRUE(log.Contains("descendant"));
  EXPECT_EQ(child->transform()->parent(), nullptr);
}

}  // namespace
