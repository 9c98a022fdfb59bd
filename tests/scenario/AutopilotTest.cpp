// The autopilot plays from the boot scene as a person would: through the notice and the menus
// into the first mission, where it looks for targets in line of sight and shoots them.
#include <memory>

#include "apps/autopilot/Autopilot.h"
#include "game/session/GameManagerScript.h"
#include "game/weapons/PracticeTarget.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class AutopilotTest : public gametest::GameTest {
 protected:
  std::shared_ptr<drovane::Autopilot> pilot = std::make_shared<drovane::Autopilot>();
  void SetUp() override { rt().input().AddDriver(pilot); }
};

TEST_F(AutopilotTest, ReachesTheMissionFromBootAndShootsWhatItSees) {
  LoadScene(content::kBootScene);
  ASSERT_TRUE(WaitForScene(content::kGameplayScenes[0], 30.0f));
  // Nothing but the virtual inputs and screen taps got it here.
  float damage = 0.0f;
  for (int i = 0; i < 60 * 40 && damage <= 0.0f; ++i) {
    StepFrames(1);
    damage = 0.0f;
    for (auto* t : Object::FindObjectsOfType<PracticeTarget>())
      damage += t->damageTaken;
  }
  EXPECT_GT(damage, 0.0f);
  bool targeted = false;
  for (const auto& line : pilot->log())
    targeted |= line.rfind("target ", 0) == 0;
  EXPECT_TRUE(targeted);
}

}  // namespace
