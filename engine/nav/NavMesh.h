#pragma once
// The level's navigation mesh as game code sees it: baked from the static walkable geometry
// when a scene loads (or on request), then queried to snap points onto it and plan paths.
// The mesh belongs to the current runtime; every call here goes to its NavigationService.
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// How the mesh is cut out of the level: the agent it is made for, and the voxel grid.
struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;   // tallest step an agent walks up
  float agentSlope = 45.0f;  // steepest walkable slope, degrees
  float cellSize = 0.3f;
  float cellHeight = 0.1f;
  // Walkable patches smaller than this (square metres) are dropped as noise.
  float minRegionArea = 2.0f;
  // Physics layers whose static colliders count as level geometry.
  int layerMask = ~0;
};

struct NavMeshHit {
  Vector3 position{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = Mathf::Infinity;
  bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// The corners of a path over the mesh, from its start to its end (or to the point nearest
// the target that can be reached, for a partial path).
struct NavMeshPath {
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  void ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
};

class NavMesh {
 public:
  static constexpr int AllAreas = -1;
  // The one walkable area; area masks are bit masks of area indices.
  static constexpr int WalkableArea = 0;

  // Rebuilds the mesh from every static collider of the physics world, with buildSettings().
  // False (with a log line) when there is nothing walkable; agents then report no path.
  static bool Bake();
  // Rebuilds the mesh from explicit world-space triangles (three indices per triangle).
  static bool BakeFrom(const std::vector<Vector3>& vertices, const std::vector<int>& triangles);
  static bool BakeFrom(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                       const NavMeshBuildSettings& settings);
  // Drops the mesh; agents leave it and report no path.
  static void Clear();

  static const NavMeshBuildSettings& buildSettings();
  // Used by the next bake (a scene load or Bake()).
  static void SetBuildSettings(const NavMeshBuildSettings& settings);
  static bool isBaked();
  static int polygonCount();

  // The point of the mesh nearest to `source` within `maxDistance`.
  static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                             int areaMask = AllAreas);
  // Plans a path; true when a complete or partial path was found.
  static bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path,
                            int areaMask = AllAreas);
  // Walks a straight line over the mesh from `source`; true when an edge of the mesh stops it
  // before `target` (hit tells where).
  static bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit,
                      int areaMask = AllAreas);
};

}  // namespace engine
