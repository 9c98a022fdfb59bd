#pragma once
// A character that walks the navigation mesh: it plans a path to its destination, steers
// around the other agents of the crowd and writes its Transform every frame.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavigationService;

class NavMeshAgent : public Behaviour {
  ENGINE_COMPONENT(NavMeshAgent, Behaviour)

 public:
  float speed = 3.5f;
  float angularSpeed = 120.0f;  // degrees per second
  float acceleration = 8.0f;
  float stoppingDistance = 0.0f;
  // Holds the agent where it is; the path and destination stay for when it is cleared.
  bool isStopped = false;
  bool updatePosition = true;
  bool updateRotation = true;
  // Height of the Transform above the mesh surface.
  float baseOffset = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;

  // False when the agent is not on the mesh or the target is nowhere near it.
  bool SetDestination(const Vector3& target);
  // Where the agent is heading: the target snapped to the mesh, moved aside a little when
  // another agent already stands or is heading there. An agent boxed in short of it by others
  // settles where it stands, which then becomes its destination.
  Vector3 destination() const { return destination_; }
  // Along the path; infinite while the path is pending, zero with no path.
  float remainingDistance() const { return remainingDistance_; }
  Vector3 velocity() const { return velocity_; }
  bool hasPath() const { return hasPath_; }
  bool pathPending() const { return pathPending_; }
  NavMeshPathStatus pathStatus() const { return pathStatus_; }
  // Moves the agent to the mesh point nearest to `position`; clears the path.
  bool Warp(const Vector3& position);
  void ResetPath();
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }
  // The simulated position (Transform position when updatePosition is on).
  Vector3 nextPosition() const { return nextPosition_; }
  // The corner of the path the agent is steering to.
  Vector3 steeringTarget() const { return steeringTarget_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationService;
  NavigationService* service_ = nullptr;
  int crowdIndex_ = -1;
  Vector3 destination_{0, 0, 0};
  Vector3 goalAsked_{0, 0, 0};  // the last target given, snapped to the mesh
  float remainingDistance_ = 0.0f;
  Vector3 velocity_{0, 0, 0};
  Vector3 nextPosition_{0, 0, 0};
  Vector3 steeringTarget_{0, 0, 0};
  Vector3 lastWritten_{0, 0, 0};
  std::uint64_t writtenStamp_ = 0;
  std::uint64_t placeTriedStamp_ = 0;
  NavMeshPathStatus pathStatus_ = NavMeshPathStatus::PathInvalid;
  bool hasPath_ = false;
  bool requested_ = false;  // the crowd holds a move request for us
  bool pathPending_ = false;
  bool arrived_ = false;
  bool held_ = false;
  // Taken out of the crowd's steering for this frame (standing, or far and between its
  // steered frames).
  bool parked_ = false;
  int steerEvery_ = 1;
  LogOnce offMeshWarning_;  // said again once the agent is back on the mesh
  float stallBest_ = Mathf::Infinity;
  float stallTime_ = 0.0f;
  // What the crowd was last told, so that field changes reach it.
  float pushedSpeed_ = -1.0f;
  float pushedAcceleration_ = -1.0f;
  float pushedRadius_ = -1.0f;
  float pushedHeight_ = -1.0f;
  int pushedFlags_ = -1;
};

}  // namespace engine
