#pragma once
// A vehicle's game side, dummy or drivable: walking up to a parked dummy swaps in the level's
// drivable vehicle of its kind, at rest where the dummy stood; hits through its hit boxes smoke
// it at half health and wreck it at zero; driven fast it kills the soldiers it runs into.
#include "engine/Engine.h"

class VehicleIdentifierScript;

class CarScriptThings : public engine::Behaviour {
  ENGINE_COMPONENT(CarScriptThings, engine::Behaviour)

 public:
  static inline engine::Ref<CarScriptThings> instance;
  // Faster than this (km/h) a vehicle kills what it runs into.
  static constexpr float kRunOverSpeed = 20.0f;
  static constexpr int kRunOverDamage = 5000;

  engine::Ref<VehicleIdentifierScript> vehicleIdentifierScript;
  engine::Ref<engine::Transform> PlayerExitPoint;
  engine::Ref<engine::GameObject> CharacterCar;
  float Health = 100.0f;
  engine::Ref<engine::GameObject> destroyedVehicle;
  engine::Ref<engine::GameObject> _Smoke;
  bool IsDummyCar = false;
  bool Destroyed = false;

  static void DeclareOperations(engine::OperationBuilder<CarScriptThings>& ops) {
    ops.Add("Damage", &CarScriptThings::Damage);
  }

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void Damage(float damage);
  void ReplaceDummyCarWithControllerCar(VehicleIdentifierScript* which);
  void ReplaceControllerCarWithDummyCar(VehicleIdentifierScript* which);

  // The vehicle a kind marker belongs to (the marker may sit on a child of it).
  static CarScriptThings* VehicleOf(VehicleIdentifierScript* which);

 private:
  engine::Routine EnableMarker();
  // The level's drivable vehicle now standing in for the dummy `which`, if any.
  static CarScriptThings* SwappedIn(VehicleIdentifierScript* which);
  static bool PlayerDriving();
};
