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
  StepFrames(2);
}

void GameTest::Click(const std::string& path) {
  std::string why;
  ASSERT_TRUE(engine::UIAutomation::Click(path, &why)) << path << ": " << why;
}

}  // namespace gametest
