/*
 * Mouse drag adds up in rotationX, and the body eases towards originalRotation turned by that
 * angle about the up axis. playercontroller sets climbing and ladderforward, which replace that
 * target while on a ladder.
 */
#include "game/player/playerrotate.h"

#include "game/session/GP_UIManagerScript.h"

using namespace engine;

namespace {
const Name kAim = InputNames::Aim;
const Name kMouseX = InputNames::MouseX;
}  // namespace

void playerrotate::Start() {
  originalRotation = transform()->localRotation();
}

void playerrotate::Update() {
  GP_UIManagerScript* ui = UIM ? UIM.get() : GP_UIManagerScript::instance.get();
  // Paused look gathers nothing, so resuming does not jump the view.
  if (ui && ui->isGamePause) return;

  sensitivityX = Input::GetButton(kAim) ? aimSens : normalSens;
  rotationX += Input::GetAxis(kMouseX) * sensitivityX;
  // Takes off a full turn before the clamp: 365 becomes 5, the same facing, so with the default
  // limits turning never hits a stop.
  if (rotationX < -360.0f) {
    rotationX += 360.0f;
  } else if (rotationX > 360.0f) {
    rotationX -= 360.0f;
  }
  rotationX = Mathf::Clamp(rotationX, minimumX, maximumX);

  if (climbing && Vec3::SqrMagnitude(Vector3(ladderforward.x, 0, ladderforward.z)) > 1e-8f) {
    tRotation = Quat::LookRotation(ladderforward, Vec3::up);
    // Cleared along with the new base, or the old drag would be added to the ladder's facing on
    // leaving it.
    rotationX = 0.0f;
    originalRotation = tRotation;
  } else {
    if (climbing)
      ladderWarning_.Warning("player: the ladder has no horizontal facing; keeping the look");
    tRotation = originalRotation * Quat::AngleAxis(rotationX, Vec3::up);
  }
  const float t = 25.0f * Time::deltaTime() / smoothFactor;
  transform()->SetLocalRotation(Quat::Slerp(transform()->localRotation(), tRotation, t));
}
