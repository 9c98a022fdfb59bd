#include "game/player/camerarotate.h"

#include <cmath>

#include "game/session/GP_UIManagerScript.h"

using namespace engine;

namespace {
const Name kAim = InputNames::Aim;
const Name kMouseY = InputNames::MouseY;
}  // namespace

void camerarotate::Start() {
  originalRotation = transform()->localRotation();
}

void camerarotate::Update() {
  GP_UIManagerScript* ui = UIM ? UIM.get() : GP_UIManagerScript::instance.get();
  if (ui && ui->isGamePause) return;

  const bool aiming = Input::GetButton(kAim);
  sensitivityY = aiming ? aimSens : normalSens;
  idleSway = aiming ? 0.0f : 0.01f;
  rotationY += Input::GetAxis(kMouseY) * sensitivityY;
  if (rotationY < -360.0f) {
    rotationY += 360.0f;
  } else if (rotationY > 360.0f) {
    rotationY -= 360.0f;
  }
  rotationY = Mathf::Clamp(rotationY, minimumY, maximumY);
  rotationY += std::sin(Time::time()) * idleSway;
  // The drift must not carry the view past the limits either.
  rotationY = Mathf::Clamp(rotationY, minimumY, maximumY);

  tRotation = originalRotation * Quat::AngleAxis(rotationY, Vec3::left);
  const float t = 25.0f * Time::deltaTime() / smoothFactor;
  const Quaternion eased = Quat::Slerp(transform()->localRotation(), tRotation, t);
  // Only the pitch is ours: yaw belongs to the body and roll to nobody.
  const Vector3 current = transform()->localEulerAngles();
  const float pitch = Quat::EulerAngles(eased).x;
  transform()->SetLocalEulerAngles(Vector3(pitch, current.y, current.z));
}
