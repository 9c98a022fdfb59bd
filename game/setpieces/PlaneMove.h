#pragma once
// The transport plane of a drop: flies to its end point when the level starts and lets the
// player jump out on the Space key or at a "jumpplane" volume.
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/UIEvent.h"

class PlaneMove : public engine::Behaviour {
  ENGINE_COMPONENT(PlaneMove, engine::Behaviour)

 public:
  engine::Vector3 StartPoint{0, 0, 0};  // where the level designer drew the route from
  engine::Ref<engine::Transform> EndPoint;
  float Speed = 30.0f;  // seconds of flight to EndPoint
  std::vector<engine::Ref<engine::GameObject>> PlayerThings;
  engine::Ref<engine::GameObject> PlaneCamera;
  engine::Ref<engine::Transform> PlaneExitPoint;
  engine::UIEvent<> OnCutsceneInvoke;
  bool Jumped = false;

  static void DeclareOperations(engine::OperationBuilder<PlaneMove>& ops) {
    ops.Add("Jump", &PlaneMove::Jump);
  }

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void Jump();
};
