#pragma once
// The engine fixture with the game's content registered: tests load the real scenes.
#include "content/Content.h"
#include "tests/support/EngineTest.h"

namespace gametest {

class GameTest : public enginetest::EngineTest {
 protected:
  GameTest() { content::RegisterContent(rt()); }
  void Restart() {
    EngineTest::Restart();
    content::RegisterContent(rt());
  }
  // The menu, then the first gameplay scene, through the menu's campaign path.
  void EnterFirstMission();
  // Frames until `scene` is the active scene (the loading overlay takes a few real seconds).
  bool WaitForScene(const std::string& scene, float realSeconds = 10.0f);
  // Clicks a widget by path, failing the test with the reason when a person could not.
  void Click(const std::string& path);
};

}  // namespace gametest
