#pragma once
// Lets the held weapon lag behind the look drag: a small offset and tilt that ease back.
#include "engine/Engine.h"

class WeaponSway : public engine::Behaviour {
  ENGINE_COMPONENT(WeaponSway, engine::Behaviour)

 public:
  float amount = 0.045f;
  float maxAmount = 0.08f;
  float smoothAmount = 6.0f;
  float rotationAmount = 4.0f;
  float maxRotationmount = 5.0f;
  float smoothRotation = 12.0f;
  bool rotationX = true;
  bool rotationY = true;
  bool rotationZ = true;
  engine::Vector3 initialPosition{0, 0, 0};
  engine::Quaternion initialRotation{1, 0, 0, 0};
  float InputX = 0.0f;
  float InputY = 0.0f;

  void Start() override;
  void Update() override;
};
