/*
 * Adds the look input up into pitch and yaw each frame, eases the rotation toward them, then moves
 * toward a point behind the target.
 */
#include "game/setpieces/FreelookCam_.h"

using namespace engine;

void FreelookCam_::Update() {
  Yaxis += Input::GetAxis("Mouse X") * RotationSensitivity;
  Xaxis -= Input::GetAxis("Mouse Y") * RotationSensitivity;
  Transform* self = transform();
  const float step = TimeToMove * Time::deltaTime();
  self->SetRotation(Quat::Slerp(self->rotation(), Quat::Euler(Xaxis, Yaxis, 0.0f), step));
  if (Transform* t = target.get()) {
    // Uses the forward direction of the rotation just set, so the turn has to come first.
    const Vector3 wanted = t->position() - self->forward() * distance;
    self->SetPosition(Vec3::MoveTowards(self->position(), wanted, step));
  }
}
