#pragma once
// Turns the menu's player model on the spot: dragged by one finger, idling round otherwise.
#include "engine/Engine.h"

class MenuPlayerMove : public engine::Behaviour {
  ENGINE_COMPONENT(MenuPlayerMove, engine::Behaviour)

 public:
  float cameraRotateSpeed = 5.0f;
  float simplerotate = 5.0f;
  bool IsRotate = true;
  bool canRotate = false;
  float x = 0.0f;
  engine::Ref<engine::Transform> TagetRotate;
  engine::Vector3 OrgPosition{0, 0, 0};
  engine::Quaternion Orgrotation{1, 0, 0, 0};

  static void DeclareOperations(engine::OperationBuilder<MenuPlayerMove>& ops) {
    ops.Add("ToSetCanRotate", &MenuPlayerMove::ToSetCanRotate);
    ops.Add("SetDefaultPos", &MenuPlayerMove::SetDefaultPos);
  }

  void Awake() override;
  void Update() override;
  void ToSetCanRotate(bool on) { canRotate = on; }
  void SetDefaultPos();

 private:
  // What turns: the model when one is set, else this object.
  engine::Transform* turned() const;
};
