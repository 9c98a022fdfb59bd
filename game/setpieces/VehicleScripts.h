#pragma once
// Small vehicle scripts of the levels: traffic that turns on the spot, a jet that takes
// damage, and a plane's death hook.
#include "engine/Engine.h"

class TrafficVehicleRotatorScript : public engine::Behaviour {
  ENGINE_COMPONENT(TrafficVehicleRotatorScript, engine::Behaviour)

 public:
  engine::Vector3 rotations{0, 0, 0};  // degrees per frame about the object's own axes
  float speed = 10.0f;                 // not used
  bool isRotate = true;

  void Update() override;
};

class FlyingJetControllerScript : public engine::Behaviour {
  ENGINE_COMPONENT(FlyingJetControllerScript, engine::Behaviour)

 public:
  float _Damage = 400.0f;
  bool isOnce = false;

  static void DeclareOperations(engine::OperationBuilder<FlyingJetControllerScript>& ops) {
    ops.Add("DoDamage", &FlyingJetControllerScript::DoDamage);
  }

  void DoDamage(float amount);
};

class FlightOnDead : public engine::Behaviour {
  ENGINE_COMPONENT(FlightOnDead, engine::Behaviour)

 public:
  void OnDead(engine::GameObject* /*killer*/) {}
};
