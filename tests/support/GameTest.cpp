#include "tests/support/GameTest.h"

#include "engine/ui/UIAutomation.h"

namespace gametest {

void GameTest::EnterFirstMission() {
  LoadScene(content::kMainMenuScene);
  StepFrames(1);
  Click("MenuCanvas/TopBar/Map");
  Click("MenuCanvas/Map/Campaign");
  Click("MenuCanvas/Map/Play");
  Click("MenuCanvas/MissionSelection/Play");
  EXPECT_TRUE(WaitForScene(content::kGameplayScenes[0]));
  StepFrames(1);
}

bool GameTest::WaitForScene(const std::string& scene, float realSeconds) {
  const double until = rt().time().realtimeSinceStartup + realSeconds;
  auto active = [&] {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s && s->name == scene;
  };
  while (!active() && rt().time().realtimeSinceStartup < until)
    StepFrames(1);
  return active();
}

void GameTest::Click(const std::string& path) {
  std::string why;
  ASSERT_TRUE(engine::UIAutomation::Click(path, &why)) << path << ": " << why;
}

}  // namespace gametest
