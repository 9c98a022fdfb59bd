/*
 * Keeps track of the player's car and moves a camera after it: the camera asks the manager for the
 * car on each late update and stays where it is while there is none.
 */
#include "platform/vehicle/CarSceneManager.h"

#include <algorithm>

#include "engine/render/Camera.h"

using namespace engine;

namespace vehicle {

void CarSceneManager::Awake() {
  if (!Instance) Instance = this;
}

void CarSceneManager::RegisterPlayerVehicle(CarController* car) {
  activePlayerVehicle = car;
}

void CarCamera::Awake() {
  if (!camera) camera = GetComponent<Camera>();
}

void CarCamera::OnEnable() {
  Follow(1.0f);
}  // no swoop from where it was left

void CarCamera::LateUpdate() {
  Follow(std::clamp(followSpeed * Time::deltaTime(), 0.0f, 1.0f));
}

void CarCamera::Follow(float t) {
  CarSceneManager* manager = CarSceneManager::Instance.get();
  CarController* car = manager ? manager->activePlayerVehicle.get() : nullptr;
  if (!car) return;
  Transform* target = car->transform();
  Vector3 back = target->forward();
  // Flattened so that a car pitching on a slope doesn't swing the camera up or down.
  back.y = 0.0f;
  back = Vec3::Normalize(back);
  const Vector3 wanted = target->position() - back * distance + Vector3(0, height, 0);
  Transform* self = transform();
  // Covers the share t of the gap: 0.12 at followSpeed 6 and a 0.02 s frame.
  self->SetPosition(self->position() + (wanted - self->position()) * t);
  self->LookAt(target->position() + Vector3(0, 1.0f, 0));
}

}  // namespace vehicle
