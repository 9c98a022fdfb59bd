#pragma once
// The engine fixture with the game's content registered: tests load the real scenes.
#include "content/Content.h"
#include "tests/support/EngineTest.h"

class GameManagerScript;

namespace gametest {

class GameTest : public enginetest::EngineTest {
 protected:
  GameTest() { content::RegisterContent(rt()); }
  void Restart() {
    EngineTest::Restart();
    content::RegisterContent(rt());
  }
  // The menu, then the first gameplay scene, through the menu's campaign path.
  void EnterFirstMission() { EnterMission(-1); }
  // The same path into the given mission (-1: the one the campaign path starts).
  void EnterMission(int mission);
  // A laid-out mission of the environment grid: the menu holder carries the choice in, as the
  // grid's screens do.
  void EnterLaidOutMission(int mission);
  // Frames until `old` (alive when called) has gone with its scene and a new session manager
  // has come (a reload through the loading overlay), then two more for the new scene to
  // settle; false if it never came.
  bool WaitForNewSession(GameManagerScript* old, float realSeconds = 10.0f);
  // Frames until the loading overlay has faded (taps reach the scene again).
  void WaitForOverlay();
  // Frames until `scene` is the active scene (the loading overlay takes a few real seconds).
  bool WaitForScene(const std::string& scene, float realSeconds = 10.0f);
  // Frames until the controls loaded beside a gameplay scene are up (their consumable buttons
  // registered); false if they never came.
  bool WaitForControls(int frames = 30);
  // Clicks a widget by path, failing the test with the reason when a person could not.
  void Click(const std::string& path);
};

}  // namespace gametest
