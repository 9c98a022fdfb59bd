// Navigation: baking a 100 m level, and the engine's path query against raw Detour on the
// very same mesh and the same start/end pairs.
#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/Ratio.h"
#include "engine/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBake.h"

namespace {

using engine::Vector3;

struct Level {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;

  // Adds 8 corners and 12 triangles; the indices are offset by the vertices already present, so
  // the second box's corners start at 8.
  void AddBox(const Vector3& center, const Vector3& size) {
    const int base = static_cast<int>(vertices.size());
    // Bit 0 of the corner number picks the x side, bit 1 the y side and bit 2 the z side: corner 6
    // is at -x, +y, +z.
    for (int i = 0; i < 8; ++i)
      vertices.push_back(center + 0.5f * Vector3(i & 1 ? size.x : -size.x, i & 2 ? size.y : -size.y,
                                                 i & 4 ? size.z : -size.z));
    // Each face is wound so that the cross product of its first two edges points out of the box;
    // for the top, {2, 6, 7, 3}, that is +y. Reordering the corners can turn a face over.
    static const int quads[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                    {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    for (const auto& q : quads)
      for (int k : {q[0], q[1], q[2], q[0], q[2], q[3]})
        triangles.push_back(base + k);
  }
};

// A fixed little generator so both sides and every run see the same level and pairs.
struct Lcg {
  std::uint32_t state = 12345u;
  // The state wraps modulo 2^32. Dropping its low 8 bits leaves 24, which a float holds exactly,
  // so the result is at least 0 and stays below 1.
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// 100 m x 100 m with 36 crates and walls on a jittered grid.
Level Warehouse() {
  Level level;
  // The floor's centre lies half its thickness down, which puts its top at y = 0, where the crates
  // stand.
  level.AddBox({0, -0.25f, 0}, {100, 0.5f, 100});
  Lcg rng;
  for (int gx = 0; gx < 6; ++gx)
    for (int gz = 0; gz < 6; ++gz) {
      // The last centre is -41 + 5 * 16.5 = 41.5, at most 44.5 with jitter; half of a 9 m crate
      // reaches 49, still on the floor. Neighbours keep at least 16.5 - 6 - 9 = 1.5 m between
      // them. The braces also fix the order of the random draws, left to right.
      const Vector3 c{-41.0f + gx * 16.5f + rng.Range(-3, 3), 0,
                      -41.0f + gz * 16.5f + rng.Range(-3, 3)};
      const Vector3 size{rng.Range(2, 9), rng.Range(1.5f, 3.5f), rng.Range(2, 9)};
      level.AddBox(c + Vector3(0, size.y * 0.5f, 0), size);
    }
  return level;
}

struct RawMesh {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  // The tile is copied into dtAlloc memory because DT_TILE_FREE_DATA hands it to the mesh, which
  // releases it with Detour's own free. If init fails the mesh has not taken it, so it is freed
  // here.
  explicit RawMesh(const std::vector<unsigned char>& tile) {
    const int size = static_cast<int>(tile.size());
    auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    std::memcpy(data, tile.data(), tile.size());
    mesh = dtAllocNavMesh();
    if (dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) dtFree(data);
    query = dtAllocNavMeshQuery();
    query->init(mesh, 4096);
  }
  ~RawMesh() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
};

// What NavMesh::CalculatePath does, written straight against Detour: snap both ends, A*,
// clamp a partial end, string-pull, copy the corners out.
struct RawPath {
  const RawMesh& raw;
  dtQueryFilter filter;
  dtPolyRef polys[1024];
  float straight[256 * 3];
  unsigned char flags[256];
  dtPolyRef refs[256];
  std::vector<Vector3> corners;

  explicit RawPath(const RawMesh& r) : raw(r) {}

  // Returns false with `corners` empty when an end finds no polygon or a search fails. The buffers
  // are members, so repeated calls reuse them and the capacity of `corners`.
  bool Run(const Vector3& from, const Vector3& to) {
    corners.clear();
    const float ext[3] = {2.0f, 4.0f, 2.0f};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    raw.query->findNearestPoly(&from.x, ext, &filter, &startRef, start);
    raw.query->findNearestPoly(&to.x, ext, &filter, &endRef, end);
    if (!startRef || !endRef) return false;
    int count = 0;
    const dtStatus st =
        raw.query->findPath(startRef, endRef, start, end, &filter, polys, &count, 1024);
    if (dtStatusFailed(st) || count == 0) return false;
    // The last polygon differs from the goal's when the goal can't be reached or the corridor was
    // cut at 1024 polygons. The end then moves onto that last polygon, so that the string-pull
    // stays inside the corridor.
    if ((st & DT_PARTIAL_RESULT) || polys[count - 1] != endRef) {
      float closest[3];
      if (dtStatusSucceed(raw.query->closestPointOnPoly(polys[count - 1], end, closest, nullptr)))
        dtVcopy(end, closest);
    }
    int n = 0;
    if (dtStatusFailed(raw.query->findStraightPath(start, end, polys, count, straight, flags, refs,
                                                   &n, 256)) ||
        n == 0)
      return false;
    corners.resize(static_cast<std::size_t>(n));
    // Relies on Vector3 being three packed floats, as does passing &from.x to Detour.
    std::memcpy(corners.data(), straight, sizeof(float) * 3 * n);
    return true;
  }
};

// Draws points until `count` pairs have both ends on the mesh, and returns the snapped points. The
// mesh must cover part of the sampled square, or the loop would not end.
std::vector<std::pair<Vector3, Vector3>> Pairs(const RawMesh& raw, int count) {
  std::vector<std::pair<Vector3, Vector3>> out;
  Lcg rng;
  rng.state = 777u;
  dtQueryFilter filter;
  const float ext[3] = {0.5f, 2.0f, 0.5f};
  auto onMesh = [&](Vector3& p) {
    dtPolyRef ref = 0;
    float q[3];
    raw.query->findNearestPoly(&p.x, ext, &filter, &ref, q);
    if (!ref) return false;
    p = {q[0], q[1], q[2]};
    return true;
  };
  while (static_cast<int>(out.size()) < count) {
    Vector3 a{rng.Range(-48, 48), 0, rng.Range(-48, 48)};
    Vector3 b{rng.Range(-48, 48), 0, rng.Range(-48, 48)};
    if (onMesh(a) && onMesh(b)) out.emplace_back(a, b);
  }
  return out;
}

void BM_NavBake(benchmark::State& state) {
  const Level level = Warehouse();
  engine::Runtime rt;
  for (auto _ : state) {
    // Clearing first makes each pass bake from nothing; its cost is part of the measured time.
    engine::NavMesh::Clear();
    benchmark::DoNotOptimize(engine::NavMesh::BakeFrom(level.vertices, level.triangles));
  }
  state.counters["polygons"] = engine::NavMesh::polygonCount();
}
BENCHMARK(BM_NavBake)->Unit(benchmark::kMillisecond);

void BM_NavCalculatePath(benchmark::State& state) {
  const Level level = Warehouse();
  engine::Runtime rt;
  engine::NavMesh::BakeFrom(level.vertices, level.triangles);
  // The same triangles and settings are built into a second tile for Detour, used here only to
  // choose the pairs.
  engine::navbake::BakeOutput out;
  engine::navbake::BuildTile(level.vertices, level.triangles, engine::NavMesh::buildSettings(),
                             out);
  RawMesh raw(out.tile);
  const auto pairs = Pairs(raw, 256);
  engine::NavMeshPath path;
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& [a, b] = pairs[i++ % pairs.size()];
    benchmark::DoNotOptimize(engine::NavMesh::CalculatePath(a, b, path));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NavCalculatePath);

// The ratio: engine path query per call / raw Detour per call.
void BM_RatioNavPath(benchmark::State& state) {
  for (auto _ : state) {
    const Level level = Warehouse();
    engine::Runtime rt;
    engine::NavMesh::BakeFrom(level.vertices, level.triangles);
    engine::navbake::BakeOutput out;
    engine::navbake::BuildTile(level.vertices, level.triangles, engine::NavMesh::buildSettings(),
                               out);
    RawMesh raw(out.tile);
    RawPath rawPath(raw);
    const auto pairs = Pairs(raw, 256);
    const int n = static_cast<int>(pairs.size());
    engine::NavMeshPath path;
    std::size_t sink = 0;
    // Same work on both sides: check once that they agree.
    for (const auto& [a, b] : pairs) {
      // Compares the number of corners, not their positions; the first difference is printed and
      // the timing still runs.
      engine::NavMesh::CalculatePath(a, b, path);
      rawPath.Run(a, b);
      if (path.corners.size() != rawPath.corners.size()) {
        std::printf("nav bench: engine and raw paths differ\n");
        break;
      }
    }
    // With n calls a round, i % n visits each pair once per round on either side: round 1 runs i
    // from 256 to 511, which is pairs 0 to 255.
    const auto t = benchratio::Compare(
        [&](int i) {
          engine::NavMesh::CalculatePath(pairs[i % n].first, pairs[i % n].second, path);
          sink += path.corners.size();
        },
        [&](int i) {
          rawPath.Run(pairs[i % n].first, pairs[i % n].second);
          sink += rawPath.corners.size();
        },
        n);
    benchmark::DoNotOptimize(sink);
    benchratio::Print("navpath", t);
  }
}
BENCHMARK(BM_RatioNavPath)->Iterations(1);

}  // namespace
