#pragma once
// A drivable car: Bullet's raycast vehicle on the object's rigid body (four wheels with
// suspension, engine force, brakes and steering), driven by the virtual axes "Vertical"
// (throttle, reverse under zero) and "Horizontal" (steering) while it may be controlled and its
// engine runs. The car-physics package the vehicles of a level are built on.
#include <memory>

#include "engine/Engine.h"

class btRaycastVehicle;
class btVehicleRaycaster;
class btRigidBody;
class btDynamicsWorld;

namespace vehicle {

class CarController : public engine::Behaviour {
  ENGINE_COMPONENT(CarController, engine::Behaviour)

 public:
  CarController();
  ~CarController() override;

  // Switches the game flips: input reaches the car only when both hold.
  bool canControl = false;
  bool engineRunning = false;

  float engineForce = 3500.0f;  // newtons at full throttle, per driven (rear) wheel
  float brakeForce = 120.0f;    // when the throttle points against the motion
  float idleBrake = 25.0f;      // rolling resistance with the throttle released
  float maxSteerAngle = 32.0f;  // degrees
  float wheelRadius = 0.45f;
  float suspensionRest = 0.45f;
  float suspensionStiffness = 28.0f;
  float wheelFriction = 1.6f;
  // Wheel mounts relative to the body's centre: half the track, half the wheelbase, height.
  engine::Vector3 wheelMount{0.95f, -0.2f, 1.4f};

  // The speed read-out in km/h, taken at each fixed step; the game reads it for run-overs.
  float speed = 0.0f;

  // At rest: no motion, no spin (a vehicle swapped in where a dummy stood).
  void Stop();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;

  // The car's current Bullet vehicle, null while hidden; for tests and the presenter.
  const btRaycastVehicle* bulletVehicle() const { return vehicle_.get(); }

 private:
  bool Attach();
  void Detach();

  std::unique_ptr<btVehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  btRigidBody* chassis_ = nullptr;
  btDynamicsWorld* world_ = nullptr;
};

}  // namespace vehicle
