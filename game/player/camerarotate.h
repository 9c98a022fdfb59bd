#pragma once
// Tilts the look camera up and down from the look drag, within ±70 degrees, with a slow idle
// drift while not aiming.
#include "engine/Engine.h"

class GP_UIManagerScript;

class camerarotate : public engine::Behaviour {
  ENGINE_COMPONENT(camerarotate, engine::Behaviour)

 public:
  float sensitivityY = 6.0f;
  float minimumY = -70.0f;
  float maximumY = 70.0f;
  float rotationY = 0.0f;
  float aimSens = 2.0f;
  float normalSens = 6.0f;
  float smooth = 0.5f;
  float smoothFactor = 2.0f;
  float idleSway = 0.01f;
  engine::Quaternion originalRotation{1, 0, 0, 0};
  engine::Quaternion tRotation{1, 0, 0, 0};
  engine::Ref<GP_UIManagerScript> UIM;
  bool stop = false;
  float offsetX = 0.0f;
  float totalOffsetX = 0.0f;
  float resetSpeed = 1.0f;
  float resetDelay = 0.0f;
  float maxKickback = 0.0f;

  static void DeclareOperations(engine::OperationBuilder<camerarotate>& ops) {
    ops.Add("dorecoil", &camerarotate::dorecoil);
  }

  void Start() override;
  void Update() override;
  // Firearms and player damage kick the view here; the kick is accepted and has no effect.
  void dorecoil(float /*amount*/) {}
};
