#pragma once
// A menu camera that orbits a showcased vehicle or weapon: dragged by one finger, idling round
// slowly otherwise.
#include "engine/Engine.h"

class CameraRotate : public engine::Behaviour {
  ENGINE_COMPONENT(CameraRotate, engine::Behaviour)

 public:
  static inline engine::Ref<CameraRotate> instance;

  float cameraRotateSpeed = 5.0f;
  float simplerotate = 5.0f;
  bool IsRotate = true;
  bool canRotate = false;
  float x = 0.0f;
  engine::Ref<engine::Transform> vehicleRoot;
  engine::Vector3 OrgPosition{0, 0, 0};
  engine::Quaternion Orgrotation{1, 0, 0, 0};

  static void DeclareOperations(engine::OperationBuilder<CameraRotate>& ops) {
    ops.Add("ToSetCanRotate", &CameraRotate::ToSetCanRotate);
    ops.Add("SetDefaultPos", &CameraRotate::SetDefaultPos);
  }

  void Awake() override;
  void Update() override;
  void ToSetCanRotate(bool on) { canRotate = on; }
  void SetDefaultPos();
};
