#pragma once
// The skydive's follow camera: turned by the look axes, trailing its target at `distance`.
#include "engine/Engine.h"

class FreelookCam_ : public engine::Behaviour {
  ENGINE_COMPONENT(FreelookCam_, engine::Behaviour)

 public:
  float Yaxis = 0.0f;
  float Xaxis = 0.0f;
  float RotationSensitivity = 8.0f;
  float distance = 3.0f;
  engine::Ref<engine::Transform> target;
  float TimeToMove = 0.7f;

  void Update() override;
};
