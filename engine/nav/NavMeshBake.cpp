/*
 * Turns loose triangles into one packed Detour tile by running Recast's stages in a fixed order,
 * since each stage reads what the one before it made. BuildTile drives them and reports through
 * BakeOutput: the tile bytes on success, a short problem text on failure. SolidFiller steps in
 * between rasterisation and the filters to close the inside of solid pieces. Apart from that,
 * Fingerprint hashes a bake's input into 64 bits, and a mutex-guarded table shared by the whole
 * process keeps ready-made tiles under such keys; BuildTile does not consult it.
 */
#include "engine/nav/NavMeshBake.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <numeric>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine::navbake {
namespace {

// Recast reports its own failures through the context; they belong in our log.
class BakeContext : public rcContext {
 public:
  // The base constructor switches on logging and timers together; only the log is used here.
  BakeContext() : rcContext(true) { enableTimer(false); }

 protected:
  // Progress messages are dropped. A negative length is raised to zero, as it would turn into a
  // huge size in the cast.
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    std::string text(msg, static_cast<std::size_t>(std::max(0, len)));
    if (category == RC_LOG_ERROR)
      Log::Error("NavMesh bake: ", text);
    else if (category == RC_LOG_WARNING)
      Log::Warning("NavMesh bake: ", text);
  }
};

// Recast objects must go back through their own rcFree functions. These deleters let unique_ptr do
// that on each early return of BuildTile.
struct FreeHeightfield {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// An infinite corner would stretch the bounds, and the grid with them, without limit.
bool Finite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Recast voxelises surfaces only, so a solid box standing on the floor leaves the floor under
// it open, with the box's own height as headroom: agents would be routed through the crate.
// Every closed piece of geometry (a box collider, a closed mesh) is therefore filled from its
// bottom to its top in every column it covers; its top face stays the walkable surface.
// Open geometry (a single floor quad, terrain) is left to the normal rasterisation.
class SolidFiller {
 public:
  // Keeps references to both arrays, so they must outlive the filler. Indices are not checked
  // here: each must lie in [0, vertexCount), which BuildTile ensures by dropping bad triangles
  // first.
  SolidFiller(const std::vector<float>& verts, const std::vector<int>& tris, int vertexCount)
      : verts_(verts), tris_(tris), vertexCount_(vertexCount) {}

  // Returns how many solids were filled.
  int Fill(rcContext* ctx, rcHeightfield& hf, int flagMergeThr) {
    const int triCount = static_cast<int>(tris_.size() / 3);
    if (triCount == 0) return 0;
    Weld();
    // Pieces: triangles joined through shared (welded) corners.
    parent_.resize(welded_);
    // Each welded corner starts as its own root.
    std::iota(parent_.begin(), parent_.end(), 0);
    for (int t = 0; t < triCount; ++t) {
      // Two unions are enough for three corners; the third pair follows from them.
      Union(weld_[tris_[t * 3]], weld_[tris_[t * 3 + 1]]);
      Union(weld_[tris_[t * 3]], weld_[tris_[t * 3 + 2]]);
    }
    // A piece is closed when every edge is shared by an even number of its triangles.
    std::unordered_map<std::uint64_t, int> edgeUses;
    edgeUses.reserve(tris_.size());
    for (int t = 0; t < triCount; ++t) {
      for (int e = 0; e < 3; ++e) {
        int a = weld_[tris_[t * 3 + e]], b = weld_[tris_[t * 3 + (e + 1) % 3]];
        // An edge whose ends were welded together has no length. Skipping it keeps the parity
        // right: the triangle's other two edges now share one key and add two to it.
        if (a == b) continue;
        // Ordering the ends makes the key independent of direction: 7 to 3 and 3 to 7 both count
        // under (3, 7).
        if (a > b) std::swap(a, b);
        ++edgeUses[(static_cast<std::uint64_t>(a) << 32) | static_cast<std::uint32_t>(b)];
      }
    }
    std::vector<char> open(welded_, 0);
    // Both ends of an edge lie in the same piece, so looking up one is enough. Each edge of a box
    // serves two triangles and the box stays closed; the four outer edges of a lone floor quad are
    // used once and mark it open.
    for (const auto& [key, uses] : edgeUses)
      if (uses % 2 != 0) open[Find(static_cast<int>(key >> 32))] = 1;

    // Triangles of each closed piece, in input order.
    std::vector<std::vector<int>> pieces;
    // Maps a root to its index in pieces, -1 until its first triangle is met. Numbering follows
    // the input, not the hash map's order.
    std::vector<int> pieceOf(welded_, -1);
    for (int t = 0; t < triCount; ++t) {
      int root = Find(weld_[tris_[t * 3]]);
      if (open[root]) continue;
      if (pieceOf[root] < 0) {
        pieceOf[root] = static_cast<int>(pieces.size());
        pieces.emplace_back();
      }
      pieces[pieceOf[root]].push_back(t);
    }
    int filled = 0;
    // Pieces are filled one at a time so that their heights never mix. Boxes spanning 0 to 2 and 1
    // to 3 would sort together as 0, 1, 2, 3 and pair up with a gap from 1 to 2.
    for (const auto& piece : pieces)
      if (FillPiece(ctx, hf, piece, flagMergeThr)) ++filled;
    return filled;
  }

 private:
  // A point where the vertical line through a cell's centre meets a triangle: cell is z * width +
  // x, y is a world height, and up tells which way the winding faces.
  struct Crossing {
    int cell;
    float y;
    bool up;
  };

  // Fills weld_ with an id per input vertex and counts the ids in welded_. Coordinates are rounded
  // to whole millimetres, so 0.9998 and 1.0002 both become 1000.
  void Weld() {
    // Corners closer than a millimetre are the same corner: colliders often repeat corners
    // per face.
    struct KeyHash {
      // Only picks the bucket; the map still compares whole keys, so a hash collision cannot join
      // two corners.
      std::size_t operator()(const std::array<long long, 3>& k) const {
        std::uint64_t h = 1469598103934665603ull;
        for (long long v : k)
          h = (h ^ static_cast<std::uint64_t>(v)) * 1099511628211ull;
        return static_cast<std::size_t>(h);
      }
    };
    std::unordered_map<std::array<long long, 3>, int, KeyHash> ids;
    ids.reserve(static_cast<std::size_t>(vertexCount_));
    weld_.assign(vertexCount_, 0);
    for (int i = 0; i < vertexCount_; ++i) {
      std::array<long long, 3> key{std::llround(verts_[i * 3] * 1000.0),
                                   std::llround(verts_[i * 3 + 1] * 1000.0),
                                   std::llround(verts_[i * 3 + 2] * 1000.0)};
      auto [it, inserted] = ids.emplace(key, welded_);
      if (inserted) ++welded_;
      weld_[i] = it->second;
    }
  }

  // Halves the path while climbing: each visited node is hung on its grandparent, which keeps
  // later lookups short.
  int Find(int i) {
    while (parent_[i] != i) {
      parent_[i] = parent_[parent_[i]];
      i = parent_[i];
    }
    return i;
  }
  // The smaller root wins, so a piece's root is its lowest welded id whatever the order of the
  // unions.
  void Union(int a, int b) {
    a = Find(a);
    b = Find(b);
    if (a != b) parent_[std::max(a, b)] = std::min(a, b);
  }

  // Collects where the piece crosses each cell's centre line, groups the crossings by column, then
  // fills between pairs of heights. Returns true when at least one span was added.
  bool FillPiece(rcContext* ctx, rcHeightfield& hf, const std::vector<int>& piece,
                 int flagMergeThr) {
    const float cs = hf.cs, ch = hf.ch;
    const float* bmin = hf.bmin;
    crossings_.clear();
    for (int t : piece) {
      const float* a = &verts_[tris_[t * 3] * 3];
      const float* b = &verts_[tris_[t * 3 + 1] * 3];
      const float* c = &verts_[tris_[t * 3 + 2] * 3];
      // Twice the signed area of the triangle seen from above; ~0 for walls.
      const double d = static_cast<double>(b[0] - a[0]) * (c[2] - a[2]) -
                       static_cast<double>(c[0] - a[0]) * (b[2] - a[2]);
      // A wall seen edge-on has no single height in a column, and d is the divisor below.
      if (std::abs(d) < 1e-9) continue;
      const float minX = std::min({a[0], b[0], c[0]}), maxX = std::max({a[0], b[0], c[0]});
      const float minZ = std::min({a[2], b[2], c[2]}), maxZ = std::max({a[2], b[2], c[2]});
      // The first cell whose centre is not before minX; x1 is the last whose centre is not past
      // maxX. With 0.3 cells and a triangle from 1.0 to 1.9 past bmin this gives cells 3 to 5,
      // with centres 1.05 to 1.65.
      const int x0 = std::max(0, static_cast<int>(std::ceil((minX - bmin[0]) / cs - 0.5f)));
      const int x1 =
          std::min(hf.width - 1, static_cast<int>(std::floor((maxX - bmin[0]) / cs - 0.5f)));
      const int z0 = std::max(0, static_cast<int>(std::ceil((minZ - bmin[2]) / cs - 0.5f)));
      const int z1 =
          std::min(hf.height - 1, static_cast<int>(std::floor((maxZ - bmin[2]) / cs - 0.5f)));
      const bool up = d < 0;  // seen from above, counter-clockwise in x/z faces down
      for (int z = z0; z <= z1; ++z) {
        const double pz = bmin[2] + (z + 0.5) * cs;
        for (int x = x0; x <= x1; ++x) {
          const double px = bmin[0] + (x + 0.5) * cs;
          // Barycentric weights of the cell centre: they add up to one, and none is negative
          // inside the triangle.
          const double wa = ((b[0] - px) * (c[2] - pz) - (c[0] - px) * (b[2] - pz)) / d;
          const double wb = ((c[0] - px) * (a[2] - pz) - (a[0] - px) * (c[2] - pz)) / d;
          const double wc = 1.0 - wa - wb;
          // The small tolerance keeps a centre lying on a shared edge from being rejected by both
          // neighbours through rounding. It may then be accepted by both, which the duplicate test
          // below undoes.
          if (wa < -1e-7 || wb < -1e-7 || wc < -1e-7) continue;
          const float y = static_cast<float>(wa * a[1] + wb * b[1] + wc * c[1]);
          crossings_.push_back({z * hf.width + x, y, up});
        }
      }
    }
    // A piece outside the grid, or thin enough to pass between cell centres, fills nothing.
    if (crossings_.empty()) return false;
    // Bucket by column (a counting sort: a big floor slab has a crossing per cell).
    int firstCell = crossings_.front().cell, lastCell = firstCell;
    for (const Crossing& c : crossings_) {
      firstCell = std::min(firstCell, c.cell);
      lastCell = std::max(lastCell, c.cell);
    }
    // Counts go one slot further on, so that the running sum leaves each cell's first index in its
    // own slot: counts 2, 0, 1 become 0, 2, 2, 3.
    starts_.assign(static_cast<std::size_t>(lastCell - firstCell + 2), 0);
    for (const Crossing& c : crossings_)
      ++starts_[c.cell - firstCell + 1];
    for (std::size_t k = 1; k < starts_.size(); ++k)
      starts_[k] += starts_[k - 1];
    sorted_.resize(crossings_.size());
    // Placing a crossing advances its cell's start, so starts_ no longer holds the beginnings
    // after this loop.
    for (const Crossing& c : crossings_)
      sorted_[starts_[c.cell - firstCell]++] = c;
    crossings_.swap(sorted_);
    bool any = false;
    std::vector<float> ys;
    for (std::size_t i = 0; i < crossings_.size();) {
      std::size_t j = i;
      ys.clear();
      const int cell = crossings_[i].cell;
      for (; j < crossings_.size() && crossings_[j].cell == cell; ++j) {
        // A column through a shared edge or corner meets every triangle there: count the
        // surface once.
        bool duplicate = false;
        // Only surfaces facing the same way are compared; a top and a bottom at nearly the same
        // height both stay, which keeps the count even.
        for (std::size_t k = i; k < j; ++k)
          if (crossings_[k].up == crossings_[j].up &&
              std::abs(crossings_[k].y - crossings_[j].y) < 1e-4f)
            duplicate = true;
        if (!duplicate) ys.push_back(crossings_[j].y);
      }
      if (ys.size() > 1) std::sort(ys.begin(), ys.end());
      const int x = cell % hf.width, z = cell / hf.width;
      // Rounds outwards to whole voxels and keeps smax above smin, so a span is never empty. With
      // a 0.1 cell height and bmin at -0.099, a box from 0 to 1 fills voxels 0 to 11. The span is
      // added as unwalkable; where its top matches the already rasterised face, Recast's merge
      // keeps the walkable area.
      auto addSolid = [&](float lo, float hi) {
        if (hi - lo < 1e-4f) return;
        const int smin = std::clamp(static_cast<int>(std::floor((lo - bmin[1]) / ch)), 0,
                                    RC_SPAN_MAX_HEIGHT - 1);
        const int smax = std::clamp(static_cast<int>(std::ceil((hi - bmin[1]) / ch)), smin + 1,
                                    RC_SPAN_MAX_HEIGHT);
        rcAddSpan(ctx, hf, x, z, static_cast<unsigned short>(smin),
                  static_cast<unsigned short>(smax), RC_NULL_AREA, flagMergeThr);
        any = true;
      };
      // With an even count the line enters and leaves in turn: heights 0, 1, 3, 4 fill 0 to 1 and
      // 3 to 4 and leave the gap open.
      if (ys.size() % 2 == 0) {
        for (std::size_t k = 0; k + 1 < ys.size(); k += 2)
          addSolid(ys[k], ys[k + 1]);
      } else if (ys.size() > 1) {
        // An odd count cannot be paired, so the whole stretch from lowest to highest is filled. A
        // single crossing fills nothing.
        addSolid(ys.front(), ys.back());
      }
      i = j;
    }
    return any;
  }

  const std::vector<float>& verts_;
  const std::vector<int>& tris_;
  int vertexCount_;
  // Input vertex index to welded corner id.
  std::vector<int> weld_;
  int welded_ = 0;
  // Union-find links over welded ids; a root is its own parent.
  std::vector<int> parent_;
  // This and the next two are scratch buffers, kept between pieces to reuse their memory.
  std::vector<Crossing> crossings_;
  std::vector<Crossing> sorted_;
  std::vector<int> starts_;
};

}  // namespace

// Replaces a bad value with its default rather than the nearest limit: a cellSize of 0 becomes
// 0.3, not 0.02. layerMask passes through unchanged.
NavMeshBuildSettings Sanitized(const NavMeshBuildSettings& in) {
  NavMeshBuildSettings s = in;
  const NavMeshBuildSettings defaults;
  auto fix = [](float& value, float lo, float hi, float fallback, const char* name) {
    // NaN needs the separate test, since both comparisons are false for it.
    if (!std::isfinite(value) || value < lo || value > hi) {
      Log::Warning("NavMesh: build setting ", name, " = ", value, " is out of range [", lo, ", ",
                   hi, "]; using ", fallback);
      value = fallback;
    }
  };
  fix(s.agentRadius, 0.0f, 50.0f, defaults.agentRadius, "agentRadius");
  fix(s.agentHeight, 0.05f, 100.0f, defaults.agentHeight, "agentHeight");
  fix(s.agentClimb, 0.0f, 50.0f, defaults.agentClimb, "agentClimb");
  fix(s.agentSlope, 0.0f, 89.0f, defaults.agentSlope, "agentSlope");
  fix(s.cellSize, 0.02f, 10.0f, defaults.cellSize, "cellSize");
  fix(s.cellHeight, 0.01f, 10.0f, defaults.cellHeight, "cellHeight");
  fix(s.minRegionArea, 0.0f, 1e6f, defaults.minRegionArea, "minRegionArea");
  return s;
}

// Resets out first, so nothing survives from an earlier bake. The settings used may be coarser
// than those requested, because large levels raise the cell sizes below.
bool BuildTile(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
               const NavMeshBuildSettings& requested, BakeOutput& out) {
  out = BakeOutput{};
  NavMeshBuildSettings s = Sanitized(requested);

  // Clean input: a bad index or a NaN corner drops that triangle, never the bake.
  const int nv = static_cast<int>(vertices.size());
  // Every vertex is copied, even unused ones, so that the triangle indices stay valid.
  std::vector<float> verts(static_cast<std::size_t>(nv) * 3);
  for (int i = 0; i < nv; ++i) {
    verts[i * 3] = vertices[i].x;
    verts[i * 3 + 1] = vertices[i].y;
    verts[i * 3 + 2] = vertices[i].z;
  }
  if (triangles.size() % 3 != 0)
    Log::Warning("NavMesh: ", triangles.size(),
                 " triangle indices is not a multiple of three; the last ones are ignored");
  std::vector<int> tris;
  tris.reserve(triangles.size());
  float bmin[3] = {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
  float bmax[3] = {-Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity};
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= nv || b >= nv || c >= nv || !Finite(vertices[a]) ||
        !Finite(vertices[b]) || !Finite(vertices[c])) {
      ++out.skippedTriangles;
      continue;
    }
    // The squared cross product is four times the squared area, so this drops triangles under
    // about 5e-8 square metres.
    if (Vec3::SqrMagnitude(Vec3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a])) <
        1e-14f) {
      ++out.skippedTriangles;
      continue;
    }
    // Bounds grow only from kept triangles; a stray unused vertex cannot enlarge the grid.
    for (int k : {a, b, c})
      for (int axis = 0; axis < 3; ++axis) {
        bmin[axis] = std::min(bmin[axis], verts[k * 3 + axis]);
        bmax[axis] = std::max(bmax[axis], verts[k * 3 + axis]);
      }
    tris.insert(tris.end(), {a, b, c});
  }
  if (out.skippedTriangles > 0)
    Log::Warning("NavMesh: skipped ", out.skippedTriangles,
                 " degenerate or out-of-range triangles in the bake input");
  const int nt = static_cast<int>(tris.size() / 3);
  out.triangleCount = nt;
  if (nt == 0) {
    out.problem = "no static geometry";
    return false;
  }

  // A cell of margin round the level: flat or one-sided input must still give a grid.
  for (int axis : {0, 2}) {
    bmin[axis] -= s.cellSize;
    bmax[axis] += s.cellSize;
  }
  // Single tile: keep the grid within memory for very large levels by coarsening it.
  int width = 0, height = 0;
  rcCalcGridSize(bmin, bmax, s.cellSize, &width, &height);
  // Each pass divides the cell count by about 2.25. A level 3000 by 3000 at 0.3 starts at 100
  // million cells and needs three passes, ending near a cell size of 1.01.
  while (static_cast<long long>(width) * height > 16'000'000LL) {
    s.cellSize *= 1.5f;
    rcCalcGridSize(bmin, bmax, s.cellSize, &width, &height);
    Log::Warning("NavMesh: level too large for the cell size; coarsening it to ", s.cellSize);
  }
  // Span heights have few bits, so the level must fit in RC_SPAN_MAX_HEIGHT voxels. The 64 held
  // back leave room for the margins added to bmin and bmax below.
  if ((bmax[1] - bmin[1]) / s.cellHeight > RC_SPAN_MAX_HEIGHT - 64) {
    s.cellHeight = (bmax[1] - bmin[1]) / static_cast<float>(RC_SPAN_MAX_HEIGHT - 64);
    Log::Warning("NavMesh: level too tall for the cell height; coarsening it to ", s.cellHeight);
  }
  // Read only now, after any coarsening; all voxel counts below depend on the final sizes.
  const float cs = s.cellSize, ch = s.cellHeight;
  // Recast puts a surface on the voxel top above it, up to a cell too high. With the grid
  // anchored on world multiples of the cell height, floors at round heights (0, 3, ...) come
  // out a hair above where they are instead of a full cell.
  bmin[1] = (std::floor(bmin[1] / ch) - 1.0f) * ch + 0.01f * ch;
  // Height and radius round up and climb rounds down, so the voxel agent is never more capable
  // than the real one. Defaults give 20, 4 and 2 cells. Recast needs a height of at least 3.
  const int walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / ch)));
  const int walkableClimb = static_cast<int>(std::floor(s.agentClimb / ch));
  const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
  // Room above the highest surface so that its agents are not cut off by the grid's lid.
  bmax[1] += s.agentHeight;

  BakeContext ctx;
  std::unique_ptr<rcHeightfield, FreeHeightfield> hf(rcAllocHeightfield());
  if (!hf || !rcCreateHeightfield(&ctx, *hf, width, height, bmin, bmax, cs, ch)) {
    out.problem = "out of memory for the height field";
    return false;
  }
  std::vector<unsigned char> areas(static_cast<std::size_t>(nt), RC_NULL_AREA);
  // Either winding counts: content meshes come wound both ways, and a floor is a floor.
  const float cosSlope = std::cos(s.agentSlope * Mathf::Deg2Rad);
  for (int t = 0; t < nt; ++t) {
    // Comparing with cosSlope times the length avoids normalising: at 45 degrees the vertical part
    // must exceed about 0.707 of the normal. Steeper triangles are still rasterised, as obstacles.
    const Vector3 n = Vec3::Cross(vertices[tris[t * 3 + 1]] - vertices[tris[t * 3]],
                                  vertices[tris[t * 3 + 2]] - vertices[tris[t * 3]]);
    if (std::abs(n.y) > cosSlope * Vec3::Magnitude(n)) areas[t] = RC_WALKABLE_AREA;
  }
  if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *hf,
                            walkableClimb)) {
    out.problem = "rasterisation failed";
    return false;
  }
  // Must follow rasterisation, so that walkable tops are there to merge with, and precede the
  // filters, so that the floor inside a solid is already gone.
  out.solidCount = SolidFiller(verts, tris, nv).Fill(&ctx, *hf, walkableClimb);

  // This filter can make spans walkable while the next two only take that away; run later, it
  // could bring back spans they had removed.
  rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *hf);

  std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *hf, *chf)) {
    out.problem = "compact height field failed";
    return false;
  }
  // The compact field holds all that later stages need, so the larger one is released early.
  hf.reset();
  // Pulls the walkable area in from walls and ledges by the agent's radius, so that a path for its
  // centre leaves room for its body.
  if (walkableRadius > 0 && !rcErodeWalkableArea(&ctx, std::min(walkableRadius, 254), *chf)) {
    out.problem = "erosion failed";
    return false;
  }
  // Square metres to cells: 2 at a 0.3 cell gives 22. The cap keeps the cast within int, since 1e6
  // at a 0.02 cell would be 2.5 billion.
  const int minRegion = static_cast<int>(std::min(1e8, s.minRegionArea / (double(cs) * cs)));
  const int mergeRegion = static_cast<int>(std::min(1e8, 36.0 / (double(cs) * cs)));
  // The regions are grown from the distance field, so it has to be built first.
  if (!rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, minRegion, std::max(minRegion, mergeRegion))) {
    out.problem = "region partitioning failed";
    return false;
  }
  std::unique_ptr<rcContourSet, FreeContours> cset(rcAllocContourSet());
  // Outlines may stray 1.3 cells from the voxel border, and border edges are split at about 12
  // metres, 40 cells at the default size.
  if (!cset || !rcBuildContours(&ctx, *chf, 1.3f, static_cast<int>(12.0f / cs), *cset)) {
    out.problem = "contour tracing failed";
    return false;
  }
  // Detour's own limit per polygon, DT_VERTS_PER_POLYGON.
  constexpr int kVertsPerPoly = 6;
  std::unique_ptr<rcPolyMesh, FreePolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, kVertsPerPoly, *pmesh)) {
    out.problem = "polygon mesh failed";
    return false;
  }
  // Not an error to Recast: everything may have been too steep, too low or eroded away. Detour
  // cannot pack an empty mesh.
  if (pmesh->npolys == 0) {
    out.problem = "no walkable surface";
    return false;
  }
  // Detour indexes a tile's vertices with 16 bits.
  if (pmesh->nverts >= 0xffff) {
    out.problem = "too many vertices for one tile";
    return false;
  }
  std::unique_ptr<rcPolyMeshDetail, FreeDetail> dmesh(rcAllocPolyMeshDetail());
  // Samples heights every six cells and accepts an error of one cell height. It reads them from
  // the compact field, which is why that is freed only afterwards.
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cs * 6.0f, ch, *dmesh)) {
    out.problem = "detail mesh failed";
    return false;
  }
  chf.reset();
  cset.reset();

  // Swaps Recast's area codes for the engine's area index and sets the matching mask bit. Detour
  // filters test these flags, and a polygon left at zero would match no mask.
  for (int i = 0; i < pmesh->npolys; ++i) {
    const bool walkable = pmesh->areas[i] != RC_NULL_AREA;
    pmesh->areas[i] = static_cast<unsigned char>(NavMesh::WalkableArea);
    pmesh->flags[i] = walkable ? static_cast<unsigned short>(1u << NavMesh::WalkableArea) : 0;
  }

  dtNavMeshCreateParams params;
  // Zeroing leaves out off-mesh links and puts the tile at grid position 0, 0.
  std::memset(&params, 0, sizeof(params));
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // World units here, unlike the voxel counts given to Recast.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cs;
  params.ch = ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size) || !data) {
    out.problem = "Detour could not pack the mesh";
    return false;
  }
  // Copied into the output so that Detour's buffer can go back to its own allocator at once.
  out.tile.assign(data, data + size);
  dtFree(data);
  out.polygonCount = pmesh->npolys;
  return true;
}

// Hashes raw bytes, so only bit-identical input in the same order matches; 0.0 and -0.0 differ.
// Settings are taken as given, without Sanitized or coarsening.
std::uint64_t Fingerprint(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                          const NavMeshBuildSettings& s) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* p, std::size_t n) {
    const auto* bytes = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i)
      h = (h ^ bytes[i]) * 1099511628211ull;
  };
  mix(vertices.data(), vertices.size() * sizeof(Vector3));
  mix(triangles.data(), triangles.size() * sizeof(int));
  const float fields[] = {s.agentRadius, s.agentHeight, s.agentClimb,   s.agentSlope,
                          s.cellSize,    s.cellHeight,  s.minRegionArea};
  mix(fields, sizeof(fields));
  mix(&s.layerMask, sizeof(s.layerMask));
  // The lengths mark where vertices end and triangles begin, which the byte stream alone does not
  // show.
  const std::uint64_t sizes[] = {vertices.size(), triangles.size()};
  mix(sizes, sizeof(sizes));
  return h;
}

namespace {
// lock guards tiles; both functions below hold it for their whole access.
struct PrebakedTable {
  std::mutex lock;
  std::unordered_map<std::uint64_t, Prebaked> tiles;
};
// Built on first use, so tiles can be registered even during static initialisation.
PrebakedTable& Table() {
  static PrebakedTable table;
  return table;
}
}  // namespace

// Null or empty tiles are ignored; a repeated fingerprint replaces the earlier entry.
void AddPrebaked(std::uint64_t fingerprint, const unsigned char* tile, std::size_t size) {
  if (!tile || size == 0) return;
  PrebakedTable& t = Table();
  std::lock_guard<std::mutex> hold(t.lock);
  t.tiles[fingerprint] = Prebaked{tile, size};
}

// Returns by value, so the result does not point into the table once the lock is released. An
// unknown fingerprint gives a default Prebaked.
Prebaked FindPrebaked(std::uint64_t fingerprint) {
  PrebakedTable& t = Table();
  std::lock_guard<std::mutex> hold(t.lock);
  auto it = t.tiles.find(fingerprint);
  return it == t.tiles.end() ? Prebaked{} : it->second;
}

}  // namespace engine::navbake
