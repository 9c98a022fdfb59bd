// From the boot scene to the first mission, as a player gets there.
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "game/session/GameManagerScript.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

class BootToMissionTest : public gametest::GameTest {};

TEST_F(BootToMissionTest, FirstLaunchAcceptsThePrivacyNoticeAndReachesTheMission) {
  LoadScene(content::kBootScene);
  StepFrames(3);
  EXPECT_EQ(Application::targetFrameRate(), 300);
  EXPECT_EQ(Screen::sleepTimeout(), Screen::NeverSleep);
  EXPECT_EQ(PlayerPrefs::GetInt("SessionCount"), 1);
  // The boot screen waits for the ad package's services (about 7 s), then the first launch
  // waits at the notice.
  AdvanceGameSeconds(6.5f);
  EXPECT_EQ(GameObject::Find("SplashCanvas/PrivacyPanel"), nullptr);  // not shown yet
  AdvanceGameSeconds(3.0f);
  EXPECT_EQ(SceneManager::GetActiveScene()->name, content::kBootScene);
  EXPECT_NE(GameObject::Find("SplashCanvas/PrivacyPanel"), nullptr);
  Click("SplashCanvas/PrivacyPanel/Accept");
  StepFrames(2);
  ASSERT_EQ(SceneManager::GetActiveScene()->name, content::kMainMenuScene);
  EXPECT_EQ(PlayerPrefs::GetInt("v1.0"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("tommyrifle"), 1);

  Click("MenuCanvas/TopBar/Map");
  Click("MenuCanvas/Map/Campaign");
  Click("MenuCanvas/Map/Play");
  Click("MenuCanvas/MissionSelection/Play");
  ASSERT_TRUE(WaitForScene(content::kGameplayScenes[0]));
  StepFrames(1);
  ASSERT_NE(GameManagerScript::Instance.get(), nullptr);
  EXPECT_NE(GameObject::Find("Level/Ground"), nullptr);

  // The level is real geometry: a ray down finds the ground, the mesh is baked, and the enemy
  // spawn points answer a sphere overlap on their layer.
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast({0, 10, -20}, {0, -1, 0}, hit, 50.0f));
  EXPECT_NEAR(hit.point.y, 0.0f, 0.05f);
  EXPECT_TRUE(NavMesh::isBaked());
  NavMeshHit onMesh;
  EXPECT_TRUE(NavMesh::SamplePosition({0, 1, -32}, onMesh, 2.0f));
  auto points =
      Physics::OverlapSphere({0, 0, 0}, 60.0f, game::LayerBit(game::kLayerEnemySpawnPoints));
  EXPECT_EQ(points.size(), 8u);

  // A later launch goes straight to the menu.
  Restart();
  LoadScene(content::kBootScene);
  AdvanceGameSeconds(8.0f);
  EXPECT_EQ(SceneManager::GetActiveScene()->name, content::kMainMenuScene);
  EXPECT_EQ(PlayerPrefs::GetInt("SessionCount"), 2);
}

}  // namespace
