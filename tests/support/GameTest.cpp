#include "tests/support/GameTest.h"

#include "game/player/GrenadeThrowHandlerScript.h"
#include "game/player/HealthKitHandlerScript.h"

#include "engine/ui/UIAutomation.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/session/GameManagerScript.h"

namespace gametest {

void GameTest::EnterLaidOutMission(int mission) {
  LoadScene(content::kMainMenuScene);
  StepFrames(1);
  auto* holder = MMDataPersistenceHolderScript::Instance.get();
  holder->selectedMode = game::kModeEnvironmentGrid;
  holder->selectedMission = mission;
  LoadScene(content::kGameplayScenes[0]);
  StepFrames(1);
}

void GameTest::EnterMission(int mission) {
  LoadScene(content::kMainMenuScene);
  StepFrames(1);
  Click("MenuCanvas/TopBar/Map");
  Click("MenuCanvas/Map/Campaign");
  Click("MenuCanvas/Map/Play");
  // After the mission list has shown (it selects the next mission of the episode).
  if (mission >= 0)
    if (auto* holder = MMDataPersistenceHolderScript::Instance.get())
      holder->selectedMission = mission;
  Click("MenuCanvas/MissionSelection/Play");
  EXPECT_TRUE(WaitForScene(content::kGameplayScenes[0]));
  StepFrames(1);
  WaitForOverlay();
}

bool GameTest::WaitForNewSession(GameManagerScript* old, float realSeconds) {
  // Held by reference, not by address: the new manager may be built where the old one was.
  const engine::Ref<GameManagerScript> previous(old);
  const double until = rt().time().realtimeSinceStartup + realSeconds;
  auto arrived = [&] { return !previous && GameManagerScript::Instance; };
  while (!arrived() && rt().time().realtimeSinceStartup < until)
    StepFrames(1);
  StepFrames(2);
  return arrived();
}

void GameTest::WaitForOverlay() {
  // The overlay fades a moment after the scene has come; until then nothing takes a tap.
  for (int i = 0; i < 600; ++i) {
    engine::GameObject* bg = engine::UIAutomation::FindAny("LoadingCanvas/Loading_BG");
    if (!bg || !bg->activeInHierarchy()) return;
    StepFrames(1);
  }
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

bool GameTest::WaitForControls(int frames) {
  for (int i = 0; i < frames && !GrenadeThrowHandlerScript::Instance; ++i)
    StepFrames(1);
  return GrenadeThrowHandlerScript::Instance && HealthKitHandlerScript::Instance;
}

}  // namespace gametest
