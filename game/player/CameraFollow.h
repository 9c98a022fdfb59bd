#pragma once
// A camera that eases after its target each physics step; once level with it, it either
// switches itself off or keeps watching the target.
#include "engine/Engine.h"

class CameraFollow : public engine::Behaviour {
  ENGINE_COMPONENT(CameraFollow, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> target;
  float smoothSpeed = 0.125f;
  engine::Vector3 offset{0, 0, 0};
  bool offObject = false;
  engine::Vector3 desiredPosition{0, 0, 0};
  engine::Vector3 smoothedPosition{0, 0, 0};
  engine::Ref<engine::GameObject> playerCam;

  void FixedUpdate() override;
};
