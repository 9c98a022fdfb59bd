// The levels' meshes made when the game was built: the mission the campaign opens finds its
// mesh made, and that mesh is the very one its bake at load would give.
#include <gtest/gtest.h>

#include <vector>

#include "engine/nav/NavMeshBake.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/Physics.h"
#include "tests/support/GameTest.h"

namespace {

class NavMeshAhead : public gametest::GameTest {};

TEST_F(NavMeshAhead, TheFirstMissionFindsTheMeshItsBakeWouldMake) {
  EnterFirstMission();
  auto& nav = rt().Service<engine::NavigationService>();
  ASSERT_TRUE(nav.isBaked());
  EXPECT_TRUE(nav.madeAhead()) << "the level's geometry differs from what the build baked";

  std::vector<engine::Vector3> vertices;
  std::vector<int> triangles;
  engine::Physics::CollectStaticTriangles(vertices, triangles, nav.settings().layerMask);
  ASSERT_EQ(engine::navbake::Fingerprint(vertices, triangles, nav.settings()), nav.fingerprint())
      << "the level's static geometry moved after it loaded";
  const engine::navbake::Prebaked ahead = engine::navbake::FindPrebaked(nav.fingerprint());
  ASSERT_NE(ahead.tile, nullptr);
  engine::navbake::BakeOutput fresh;
  ASSERT_TRUE(engine::navbake::BuildTile(vertices, triangles, nav.settings(), fresh));
  EXPECT_EQ(std::vector<unsigned char>(ahead.tile, ahead.tile + ahead.size), fresh.tile);
}

}  // namespace
