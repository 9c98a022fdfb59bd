#pragma once
// The car package's scene-wide manager: which car the player drives and which camera follows
// it. CarCamera is that camera: it trails the registered car from behind and above.
#include "engine/Engine.h"
#include "platform/vehicle/CarController.h"

namespace engine {
class Camera;
}

namespace vehicle {

class CarCamera;

class CarSceneManager : public engine::Behaviour {
  ENGINE_COMPONENT(CarSceneManager, engine::Behaviour)

 public:
  static inline engine::Ref<CarSceneManager> Instance;

  engine::Ref<CarController> activePlayerVehicle;
  engine::Ref<CarCamera> activePlayerCamera;

  void RegisterPlayerVehicle(CarController* car);

  void Awake() override;
};

class CarCamera : public engine::Behaviour {
  ENGINE_COMPONENT(CarCamera, engine::Behaviour)

 public:
  float distance = 7.0f;
  float height = 3.0f;
  float followSpeed = 6.0f;  // share of the way per second
  engine::Ref<engine::Camera> camera;

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Follow(float t);
};

}  // namespace vehicle
