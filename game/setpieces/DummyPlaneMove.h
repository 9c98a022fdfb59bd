/*
 * Holds the route, the timing and the flight state that StartMove fills in for each flight and
 * Update then works through frame by frame.
 */
#pragma once
// A decorative plane: flies straight between a random start and end point, again and again.
#include <vector>

#include "engine/Engine.h"

class DummyPlaneMove : public engine::Behaviour {
  ENGINE_COMPONENT(DummyPlaneMove, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> PlaneObj;
  std::vector<engine::Ref<engine::Transform>> StartPoints, EndPoints;
  // Seconds for a whole route whatever its length, so longer routes are flown faster.
  float TimeToReach = 20.0f;
  float EndReachedCheckDistance = 0.2f;
  // Seconds waited before the first flight and again before each repeat.
  float IniDelay = 0.2f;

  float planeSpeed = 0.0f;
  float totalDistance = 0.0f;
  float distanceRemaining = 0.0f;
  engine::Vector3 startPos{0, 0, 0}, endPos{0, 0, 0};
  bool isMoving = false;
  bool endReached = false;

  static void DeclareOperations(engine::OperationBuilder<DummyPlaneMove>& ops) {
    ops.Add("IniStartMove", &DummyPlaneMove::IniStartMove);
    ops.Add("StartMove", &DummyPlaneMove::StartMove);
  }

  void Start() override;
  void Update() override;
  void IniStartMove();
  void StartMove();
};
