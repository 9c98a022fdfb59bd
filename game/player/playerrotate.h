#pragma once
// Turns the player's body left and right from the look drag; on a ladder it faces the ladder,
// and that facing becomes the base the look continues from.
#include "engine/Engine.h"

class GP_UIManagerScript;

class playerrotate : public engine::Behaviour {
  ENGINE_COMPONENT(playerrotate, engine::Behaviour)

 public:
  float sensitivityX = 6.0f;
  float minimumX = -360.0f;
  float maximumX = 360.0f;
  float rotationX = 0.0f;
  float aimSens = 2.0f;
  float normalSens = 6.0f;
  bool climbing = false;
  float smooth = 0.5f;
  float smoothFactor = 2.0f;
  engine::Vector3 ladderforward{0, 0, 1};
  engine::Quaternion tRotation{1, 0, 0, 0};
  engine::Quaternion originalRotation{1, 0, 0, 0};
  // Falls back to the scene's UI controller when the scene leaves it unset.
  engine::Ref<GP_UIManagerScript> UIM;
  // Kick-back state: nothing feeds it a kick, so it stays at rest.
  bool stop = false;
  float offsetX = 0.0f;
  float totalOffsetX = 0.0f;
  float resetSpeed = 1.0f;
  float resetDelay = 0.0f;
  float maxKickback = 0.0f;

  void Start() override;
  void Update() override;

 private:
  engine::LogOnce ladderWarning_;
};
