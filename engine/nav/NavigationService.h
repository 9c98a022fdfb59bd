#pragma once
// The runtime's navigation: the baked mesh, its queries and the crowd that moves every
// NavMeshAgent. Game code normally goes through NavMesh and NavMeshAgent; tests and tools
// reach it with Runtime::Current().Service<NavigationService>().
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/nav/NavMesh.h"

struct dtCrowdAgent;

namespace engine {

class NavMeshAgent;

class NavigationService : public RuntimeService {
 public:
  NavigationService();
  ~NavigationService() override;

  void AfterUpdate(float deltaTime) override;
  void SceneLoaded(Scene& scene) override;
  // After physics, whose colliders the bake reads.
  int serviceOrder() const override { return 100; }

  // Off: scene loads keep the current mesh; only Bake()/BakeFrom() change it.
  bool bakeOnSceneLoad = true;

  bool Bake();
  bool BakeFrom(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                const NavMeshBuildSettings& settings);
  void Clear();
  const NavMeshBuildSettings& settings() const;
  void SetSettings(const NavMeshBuildSettings& settings);
  bool isBaked() const;
  int polygonCount() const;
  // The mesh came from a bake made ahead for this input (navbake::AddPrebaked), not from one
  // made at load; the fingerprint of the mesh's input; the tile the last bake at load made.
  bool madeAhead() const;
  std::uint64_t fingerprint() const;
  const std::vector<unsigned char>& bakedTile() const;
  int agentCount() const;

  bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask);
  bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path, int areaMask);
  bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask);

 private:
  friend class NavMeshAgent;
  struct Impl;

  void EnsureBaked();
  void Join(NavMeshAgent& agent);
  void Leave(NavMeshAgent& agent);
  bool SetDestination(NavMeshAgent& agent, const Vector3& target);
  bool Warp(NavMeshAgent& agent, const Vector3& position);
  void ResetPath(NavMeshAgent& agent);
  // Puts the agent into the crowd at its Transform position; false when no mesh is near.
  bool Place(NavMeshAgent& agent, const Vector3& position, bool log);
  void RebuildCrowd(int capacity);
  void PushParams(NavMeshAgent& agent);
  // 1 to steer the agent every frame; more, far from `focus` (the main camera).
  static int SteerEvery(const NavMeshAgent& agent, const dtCrowdAgent& crowdAgent,
                        const Vector3& focus, float deltaTime);
  void Arrive(NavMeshAgent& agent);
  void WriteTransform(NavMeshAgent& agent, float deltaTime);
  Vector3 ChooseSlot(const NavMeshAgent& agent, const Vector3& target);
  static void ResetMotion(NavMeshAgent& agent);

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
