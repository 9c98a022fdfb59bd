// Baking the arena and querying the mesh: snapping points, planning paths, straight walks.
#include <cmath>
#include <limits>

#include "engine/nav/NavMeshBake.h"
#include "tests/engine/nav/NavTestLevel.h"

namespace navtest {
namespace {

using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;

// Checks navigation mesh baking and the queries that run on the baked mesh. Level triangles go
// into `BakeFrom`, which replaces the one mesh reached through the static `NavMesh` calls, and the
// tests then read it back through sampled points, paths and raycasts. Tests on the first fixture
// bake for themselves, because the input or the bake is what they vary; those on the second start
// from an arena already baked. Expected numbers come from the arena's geometry: floor at y = 0,
// crate out to 3 m from the origin, platform top at y = 3.
class NavMeshBake : public NavTest {};
class NavMeshQuery : public NavTest {
 protected:
  // A failed assertion in here is fatal to the set-up, so googletest skips the test body rather
  // than query a mesh that isn't there.
  void SetUp() override { BakeArena(); }
};

float PathLength(const NavMeshPath& path) {
  float sum = 0;
  // Starting at 1 pairs every corner with the one before it, and a path of no corners or one
  // corner gives 0.
  for (std::size_t i = 1; i < path.corners.size(); ++i)
    sum += engine::Vec3::Distance(path.corners[i - 1], path.corners[i]);
  return sum;
}

TEST_F(NavMeshBake, SolidsAreFilledSoOnlyTheirTopsAreSurfaces) {
  engine::LogCapture log;
  BakeArena();
  EXPECT_TRUE(NavMesh::isBaked());
  EXPECT_GT(NavMesh::polygonCount(), 0);
  EXPECT_TRUE(log.Contains("baked"));

  NavMeshHit hit;
  // Inside the crate there is no floor any more: nothing within reach of its middle.
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0.05f, 0}, hit, 1.0f));
  // The floor just off the crate is kept clear by the agent radius.
  EXPECT_FALSE(NavMesh::SamplePosition({3.2f, 0.0f, 0}, hit, 0.1f));
  // Half a metre above open floor and well clear of the crate, so the 1 m reach finds the floor
  // below.
  ASSERT_TRUE(NavMesh::SamplePosition({-6, 0.5f, 0}, hit, 1.0f));
  EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
  // The platform's top is a surface of its own (walkable, out of reach from the floor).
  ASSERT_TRUE(NavMesh::SamplePosition({14, 3.3f, 14}, hit, 1.0f));
  EXPECT_NEAR(hit.position.y, 3.0f, 0.15f);
}

TEST_F(NavMeshBake, SameInputBakesTheSameMesh) {
  Level level = Arena();
  NavMeshPath first, second;
  ASSERT_TRUE(NavMesh::BakeFrom(level.vertices, level.triangles));
  const int polygons = NavMesh::polygonCount();
  ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, -1}, {8, 0, 2}, first));
  // Dropping the mesh makes the second bake start from nothing, so equal results can't come from a
  // mesh left in place.
  NavMesh::Clear();
  EXPECT_FALSE(NavMesh::isBaked());
  ASSERT_TRUE(NavMesh::BakeFrom(level.vertices, level.triangles));
  ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, -1}, {8, 0, 2}, second));
  EXPECT_EQ(NavMesh::polygonCount(), polygons);
  // Fatal on purpose: the loop below indexes both lists by the first one's size. The corners are
  // then compared exactly, with no tolerance.
  ASSERT_EQ(first.corners.size(), second.corners.size());
  for (std::size_t i = 0; i < first.corners.size(); ++i)
    EXPECT_EQ(first.corners[i], second.corners[i]) << "corner " << i;
}

// A bake made ahead (when the game is built) stands in for the bake at load only for the very
// input it was made from, and gives the mesh that bake would; a moved crate or other settings
// bake afresh.
TEST_F(NavMeshBake, MadeAheadServesOnlyTheInputItWasMadeFrom) {
  Level level = Arena();
  level.AddBox({-14, 0.5f, -14}, {4, 1, 4});  // an input no other test bakes
  // One copy serves the tile, its fingerprint and the finer variant below, so that variant differs
  // in cell size alone.
  const engine::NavMeshBuildSettings settings = NavMesh::buildSettings();
  auto& nav = rt().Service<engine::NavigationService>();
  NavMeshPath fresh, ahead;
  // Nothing is registered for this input yet, so this bake is the baseline that the made-ahead
  // mesh has to match.
  ASSERT_TRUE(NavMesh::BakeFrom(level.vertices, level.triangles));
  EXPECT_FALSE(nav.madeAhead());
  const int polygons = NavMesh::polygonCount();
  ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, -1}, {8, 0, 2}, fresh));

  static std::vector<unsigned char> tile;  // outlives every runtime, as made-ahead data does
  engine::navbake::BakeOutput out;
  ASSERT_TRUE(engine::navbake::BuildTile(level.vertices, level.triangles, settings, out));
  tile = out.tile;
  // Registration takes a pointer and a size, so the bytes are copied into the static vector first
  // and must not be resized or freed afterwards.
  engine::navbake::AddPrebaked(
      engine::navbake::Fingerprint(level.vertices, level.triangles, settings), tile.data(),
      tile.size());
  NavMesh::Clear();
  ASSERT_TRUE(NavMesh::BakeFrom(level.vertices, level.triangles));
  EXPECT_TRUE(nav.madeAhead());
  EXPECT_EQ(NavMesh::polygonCount(), polygons);
  ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, -1}, {8, 0, 2}, ahead));
  ASSERT_EQ(ahead.corners.size(), fresh.corners.size());
  for (std::size_t i = 0; i < fresh.corners.size(); ++i)
    EXPECT_EQ(ahead.corners[i], fresh.corners[i]) << "corner " << i;

  Level moved = level;
  // `AddBox` appends eight corners per box, so the floor holds 0 to 7 and the crate starts at 8.
  // Its first corner goes from x = -3 to -2.99.
  moved.vertices[8].x += 0.01f;  // one corner of the crate, a centimetre
  ASSERT_TRUE(NavMesh::BakeFrom(moved.vertices, moved.triangles));
  EXPECT_FALSE(nav.madeAhead());
  engine::NavMeshBuildSettings finer = settings;
  finer.cellSize = 0.25f;
  ASSERT_TRUE(NavMesh::BakeFrom(level.vertices, level.triangles, finer));
  EXPECT_FALSE(nav.madeAhead());
}

struct BadInput {
  const char* name;
  Level level;
};

TEST_F(NavMeshBake, NothingToBakeIsLoggedAndEverythingReportsNoPath) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<BadInput> cases;
  cases.push_back({"empty", {}});
  // Three vertices allow indices 0 to 2. The first triangle has a 7 and the second a -1, so
  // neither can be used.
  cases.push_back(
      {"indices out of range", {{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7, -1, 0, 1}}});
  cases.push_back({"not a number", {{{0, 0, 0}, {nan, 0, 0}, {0, 0, 1}}, {0, 1, 2}}});
  // Three points on one line along x enclose no area.
  cases.push_back({"degenerate", {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 2}}});
  // These triangles are well formed but stand upright in the plane z = 0, so they offer no slope
  // an agent could walk.
  cases.push_back(
      {"only a wall", {{{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}}, {0, 1, 2, 0, 2, 3}}});
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.name);
    BakeArena();  // a good mesh first: a bad bake must drop it, not keep a stale one
    // Spawned while the good mesh still exists, so the checks below show that an existing agent
    // loses its footing too.
    auto* agent = Spawn(std::string("Soldier ") + c.name, {-8, 0, 0});
    engine::LogCapture log;
    EXPECT_FALSE(NavMesh::BakeFrom(c.level.vertices, c.level.triangles));
    EXPECT_TRUE(log.Contains("nothing to bake"));
    EXPECT_FALSE(NavMesh::isBaked());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5.0f));
    EXPECT_FALSE(hit.hit);
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({8, 0, 0}));
    // Running frames shows that the refused destination isn't picked up later by the agent's own
    // update.
    StepFrames(3);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathInvalid);
    engine::Object::DestroyImmediate(agent->gameObject());
  }
}

TEST_F(NavMeshBake, BadSettingsFallBackToDefaults) {
  Level level = Arena();
  engine::NavMeshBuildSettings settings;
  settings.cellSize = -1.0f;
  settings.agentSlope = std::numeric_limits<float>::quiet_NaN();
  settings.agentHeight = 0.0f;
  engine::LogCapture log;
  EXPECT_TRUE(NavMesh::BakeFrom(level.vertices, level.triangles, settings));
  EXPECT_TRUE(log.Contains("cellSize"));
  EXPECT_TRUE(log.Contains("agentSlope"));
  // `buildSettings` reports the values that replaced the bad ones, not those passed in.
  EXPECT_FLOAT_EQ(NavMesh::buildSettings().cellSize, 0.3f);
  EXPECT_FLOAT_EQ(NavMesh::buildSettings().agentHeight, 2.0f);
}

struct SampleCase {
  const char* name;
  Vector3 source;
  float maxDistance;
  bool found;
};

TEST_F(NavMeshQuery, SamplePositionSnapsNearbyPointsOnly) {
  const SampleCase cases[] = {
      {"a metre above the floor", {-8, 1, 5}, 2.0f, true},
      {"on the floor", {-8, 0, 5}, 0.5f, true},
      {"too high above it", {-8, 5, 5}, 2.0f, false},
      {"no reach at all", {-8, 0.5f, 5}, 0.0f, false},
      {"off the level", {30, 0, 0}, 2.0f, false},
  };
  for (const SampleCase& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.source, hit, c.maxDistance), c.found);
    EXPECT_EQ(hit.hit, c.found);
    // A miss has no snapped position to compare.
    if (!c.found) continue;
    // Over open floor the nearest point is straight below, so x and z stay put and the distance is
    // the height dropped, about 1 for the first case.
    EXPECT_NEAR(hit.position.x, c.source.x, 1e-3f);
    EXPECT_NEAR(hit.position.z, c.source.z, 1e-3f);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
    EXPECT_NEAR(hit.distance, engine::Vec3::Distance(c.source, hit.position), 1e-4f);
  }
}

TEST_F(NavMeshQuery, PathGoesAroundTheCrate) {
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0.5f}, {8, 0, -0.5f}, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners.front().x, -8.0f, 1e-3f);
  EXPECT_NEAR(path.corners.back().x, 8.0f, 1e-3f);
  // The straight line is about 16.03 m long (16 across, 1 sideways), so a longer path must have
  // made a detour.
  EXPECT_GT(PathLength(path), 16.5f);
  for (std::size_t i = 1; i < path.corners.size(); ++i)
    for (int s = 0; s <= 50; ++s) {
      // Corners alone would prove nothing: (-8, 0.5) and (8, -0.5) both have footprint 8, yet the
      // line between them passes through the crate's centre. Hence 51 samples on each segment.
      const Vector3 p = engine::Vec3::Lerp(path.corners[i - 1], path.corners[i], s / 50.0f);
      ASSERT_GT(Footprint(p), 3.0f)
          << "segment " << i << " cuts through the crate at " << p.x << ", " << p.z;
    }
}

TEST_F(NavMeshQuery, NoPathOntoTheUnreachablePlatform) {
  NavMeshPath path;
  const Vector3 top{14, 3, 14};
  // A partial path still returns true, so callers must read the status to learn whether the goal
  // was reached.
  EXPECT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, top, path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
  ASSERT_FALSE(path.corners.empty());
  EXPECT_LT(path.corners.back().y, 0.5f);  // it ends at the platform's foot
  EXPECT_GT(engine::Vec3::Distance(path.corners.back(), top), 3.0f);

  // An area mask without the walkable area finds nothing at all.
  EXPECT_FALSE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, path, 0));
  // The same path object held a partial result, so the failed call must overwrite its status.
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

TEST_F(NavMeshQuery, RaycastStopsAtTheCrate) {
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::Raycast({-8, 0, 0}, {8, 0, 0}, hit));
  EXPECT_TRUE(hit.hit);
  // The crate's face is at x = -3 and the mesh ends about 0.5 m before it, which puts the hit 4.5
  // m from the start at -8.
  EXPECT_NEAR(hit.position.x, -3.5f, 0.35f);
  EXPECT_NEAR(hit.distance, 4.5f, 0.35f);
  EXPECT_LT(hit.normal.x, -0.9f);
  // False means nothing was in the way: z = 6 passes the crate, and the hit position is then the
  // ray's end.
  EXPECT_FALSE(NavMesh::Raycast({-8, 0, 6}, {8, 0, 6}, hit));
  EXPECT_NEAR(hit.position.x, 8.0f, 1e-3f);
}

}  // namespace
}  // namespace navtest
