// The far agents' glide against the corridor move it stands in for: on a sloped floor round a
// crate, with steps short and long, along the path and into the crate's walls, both must leave
// the corridor with the same position (to the bit) and the same path.
#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/nav/CorridorGlide.h"
#include "engine/nav/NavMeshBake.h"
#include "tests/engine/nav/NavTestLevel.h"

namespace navtest {
namespace {

using engine::Vector3;

struct Detour {
  std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh{dtAllocNavMesh(), dtFreeNavMesh};
  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query{dtAllocNavMeshQuery(),
                                                                   dtFreeNavMeshQuery};
};

// A floor rising across x and z (so every height comes from the detail triangles) with the
// arena's crate standing on it.
bool BakeSlope(Detour& d) {
  Level level;
  const float s = 20.0f;
  auto height = [](float x, float z) { return 0.15f * x + 0.05f * z; };
  for (float z : {-s, s})
    for (float x : {-s, s})
      level.vertices.push_back({x, height(x, z), z});
  for (int k : {0, 2, 3, 0, 3, 1})
    level.triangles.push_back(k);
  level.AddBox({0, 1, 0}, {6, 6, 6});
  engine::navbake::BakeOutput out;
  if (!engine::navbake::BuildTile(level.vertices, level.triangles, engine::navbake::Sanitized({}),
                                  out))
    return false;
  const int size = static_cast<int>(out.tile.size());
  auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
  std::memcpy(data, out.tile.data(), out.tile.size());
  if (dtStatusFailed(d.mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return false;
  }
  return dtStatusSucceed(d.query->init(d.mesh.get(), 2048));
}

TEST(CorridorGlide, EndsWhereTheCorridorsOwnMoveEnds) {
  Detour d;
  ASSERT_TRUE(BakeSlope(d));
  dtQueryFilter filter;
  const float ext[3] = {2, 4, 2};
  const float steps[] = {0.01f, 0.05f, 0.2f, 0.7f, 1.6f};
  int inside = 0, across = 0;
  const Vector3 routes[][2] = {
      {{-12, 0, -1}, {12, 0, 1}}, {{-10, 0, 9}, {9, 0, -11}}, {{5, 0, -15}, {-4, 0, 14}}};
  for (const auto& route : routes) {
    SCOPED_TRACE("from x " + std::to_string(route[0].x) + " z " + std::to_string(route[0].z));
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    d.query->findNearestPoly(&route[0].x, ext, &filter, &startRef, start);
    d.query->findNearestPoly(&route[1].x, ext, &filter, &endRef, end);
    ASSERT_TRUE(startRef && endRef);
    dtPolyRef path[256];
    int count = 0;
    d.query->findPath(startRef, endRef, start, end, &filter, path, &count, 256);
    ASSERT_GT(count, 1);
    dtPathCorridor glided, moved;
    for (dtPathCorridor* c : {&glided, &moved}) {
      ASSERT_TRUE(c->init(256));
      c->reset(startRef, start);
      c->setCorridor(end, path, count);
    }
    for (int i = 0; i < 400; ++i) {
      float corners[3 * 4];
      unsigned char flags[4];
      dtPolyRef refs[4];
      const int n = glided.findCorners(corners, flags, refs, 4, d.query.get(), &filter);
      if (n == 0) break;
      const float* pos = glided.getPos();
      float dir[3] = {corners[0] - pos[0], 0, corners[2] - pos[2]};
      // Now and then straight at the crate's wall beside the path.
      if (i % 7 == 3) dir[0] = -dir[0];
      const float len = std::hypot(dir[0], dir[2]);
      if (len < 1e-4f) break;
      const float step = steps[i % 5];
      const float next[3] = {pos[0] + dir[0] / len * step, pos[1] + 0.3f,
                             pos[2] + dir[2] / len * step};
      (engine::navglide::Glide(glided, next, d.query.get(), &filter) ? inside : across)++;
      moved.movePosition(next, d.query.get(), &filter);
      ASSERT_EQ(std::memcmp(glided.getPos(), moved.getPos(), sizeof(float) * 3), 0)
          << "step " << i << ": glided to (" << glided.getPos()[0] << ", " << glided.getPos()[1]
          << ", " << glided.getPos()[2] << "), moved to (" << moved.getPos()[0] << ", "
          << moved.getPos()[1] << ", " << moved.getPos()[2] << ")";
      ASSERT_EQ(glided.getPathCount(), moved.getPathCount()) << "step " << i;
      ASSERT_EQ(std::memcmp(glided.getPath(), moved.getPath(),
                            sizeof(dtPolyRef) * static_cast<std::size_t>(moved.getPathCount())),
                0)
          << "step " << i;
    }
  }
  // Both ways were taken: the shortcut inside a polygon and the full move across its edge.
  EXPECT_GT(inside, 100);
  EXPECT_GT(across, 10);
}

}  // namespace
}  // namespace navtest
