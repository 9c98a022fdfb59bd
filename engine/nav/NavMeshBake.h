#pragma once
// The Recast half of a bake: level triangles in, one Detour tile blob out. Kept apart from the
// service so that tools and benchmarks can build the very same data.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/nav/NavMesh.h"

namespace engine::navbake {

struct BakeOutput {
  // Detour tile data, ready for dtNavMesh::init (copy it into dtAlloc'd memory first).
  std::vector<unsigned char> tile;
  int polygonCount = 0;
  int triangleCount = 0;  // input triangles that were used
  int skippedTriangles = 0;
  int solidCount = 0;   // closed solids whose inside was filled
  std::string problem;  // why nothing came out, when nothing did
};

// Settings with nonsense values replaced by the defaults (each one logged).
NavMeshBuildSettings Sanitized(const NavMeshBuildSettings& settings);

// Deterministic: the same input gives the same bytes.
bool BuildTile(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
               const NavMeshBuildSettings& settings, BakeOutput& out);

// A stable fingerprint of bake input, to skip re-baking an unchanged level.
std::uint64_t Fingerprint(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                          const NavMeshBuildSettings& settings);

// Bakes made ahead of the run (at build time, by the same level code and this same bake), found
// by the fingerprint of their input: a level whose triangles or settings differ in any bit
// misses and is baked when it loads. The table is the program's, shared by every runtime; the
// bytes are not copied and must outlive the program's runtimes (static data).
void AddPrebaked(std::uint64_t fingerprint, const unsigned char* tile, std::size_t size);
struct Prebaked {
  const unsigned char* tile = nullptr;
  std::size_t size = 0;
};
// A null tile when none was made for this input.
Prebaked FindPrebaked(std::uint64_t fingerprint);

}  // namespace engine::navbake
