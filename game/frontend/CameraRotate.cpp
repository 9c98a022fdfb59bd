/*
 * Swings the camera round the pivot's upright axis and remembers the pose it woke with, so
 * SetDefaultPos can bring it back.
 */
#include "game/frontend/CameraRotate.h"

#include "game/player/OrbitTurn.h"

using namespace engine;

void CameraRotate::Awake() {
  instance = this;
  OrgPosition = transform()->position();
  Orgrotation = transform()->rotation();
}

void CameraRotate::Update() {
  x = orbit::NextTurn(x, canRotate, IsRotate, cameraRotateSpeed, simplerotate);
  Transform* pivot = vehicleRoot.get();
  if (!pivot) return;
  // The turn is applied to the current pose, so x is this frame's step in degrees, not a total
  // angle.
  const Quaternion turn = Quat::AngleAxis(x, Vec3::up);
  const Vector3 centre = pivot->position();
  transform()->SetPositionAndRotation(centre + turn * (transform()->position() - centre),
                                      turn * transform()->rotation());
}

void CameraRotate::SetDefaultPos() {
  x = 0.0f;
  transform()->SetPositionAndRotation(OrgPosition, Orgrotation);
}
