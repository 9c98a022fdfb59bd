#pragma once
// A bot's movement: every half second it runs to its goal or stands and asks for one; while
// detection has a target it approaches, backs off or stands to fire by distance.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/nav/NavMeshAgent.h"

namespace DrovaneAI {

class BaseEnemy;

class EnemyMovement : public engine::Behaviour {
  ENGINE_COMPONENT(EnemyMovement, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> patrolRoute;
  std::vector<engine::Ref<engine::Transform>> waypoints;
  float rotationSpeed = 5.0f;
  int CharacterSpeed = 5;
  float maxDelay = 0.5f;
  engine::Ref<engine::NavMeshAgent> _agent;
  float _characterSpeed = 0.0f;
  bool Idle = false;
  engine::Ref<engine::Transform> _Movetarget;
  bool InitializedAI = false;
  int locationIndex = 0;
  float currentDelay = 0.0f;
  bool ShowLogs = true;

  void Custom_Start();
  void InitializeWayPoints();
  void Custom_Update();
  void FaceToTarget(engine::Transform* target);
  void MoveToTarget(engine::Transform* target);
  void FaceDestination();
  float DistancefrmTarget(const engine::Vector3& point) const;
  void MoveToNextWaypoint();
  void MoveToRandomWayPoint();
  void OnCharacterDeath() { InitializedAI = false; }
  void ShowDebug(const std::string& text) const;

  BaseEnemy* hub() const { return hub_.get(); }

 private:
  void TurnToward(const engine::Vector3& point);
  // Runs to the waypoint at locationIndex; false (standing) when there are none.
  bool StartForWaypoint();
  engine::Ref<BaseEnemy> hub_;
};

}  // namespace DrovaneAI
