/*
 * Each frame the negated mouse axes become a clamped offset and tilt, and the transform eases
 * towards its rest pose with both applied. Start must record that pose first, since both targets
 * are built on it.
 */
#include "game/player/WeaponSway.h"

using namespace engine;

namespace {
const Name kMouseX = InputNames::MouseX;
const Name kMouseY = InputNames::MouseY;
}  // namespace

void WeaponSway::Start() {
  initialPosition = transform()->localPosition();
  initialRotation = transform()->localRotation();
}

void WeaponSway::Update() {
  const float dt = Time::deltaTime();
  InputX = -Input::GetAxis(kMouseX);
  InputY = -Input::GetAxis(kMouseY);

  // With the default values an InputX of 3 gives 3 * 0.045 = 0.135, which the clamp cuts to 0.08.
  const Vector3 offset(Mathf::Clamp(InputX * amount, -maxAmount, maxAmount),
                       Mathf::Clamp(InputY * amount, -maxAmount, maxAmount), 0.0f);
  transform()->SetLocalPosition(Vec3::Lerp(transform()->localPosition(), initialPosition + offset,
                                           Mathf::Clamp(dt * smoothAmount, 0.0f, 1.0f)));

  const float tiltX = Mathf::Clamp(InputY * rotationAmount, -maxRotationmount, maxRotationmount);
  const float tiltY = Mathf::Clamp(InputX * rotationAmount, -maxRotationmount, maxRotationmount);
  const Quaternion tilt =
      Quat::Euler(rotationX ? -tiltX : 0.0f, rotationY ? tiltY : 0.0f, rotationZ ? tiltY : 0.0f);
  transform()->SetLocalRotation(
      Quat::Slerp(transform()->localRotation(), tilt * initialRotation, dt * smoothRotation));
}
