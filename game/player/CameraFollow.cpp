/*
 * Moves the camera a fraction of the remaining way to the target each physics step.
 */
#include "game/player/CameraFollow.h"

#include <cmath>

using namespace engine;

void CameraFollow::FixedUpdate() {
  Transform* t = target.get();
  if (!t) return;
  desiredPosition = t->position() + offset;
  smoothedPosition =
      Vec3::Lerp(transform()->position(), desiredPosition, Mathf::Clamp(smoothSpeed, 0.0f, 1.0f));
  transform()->SetPosition(smoothedPosition);
  // Only whole parts are compared: 3.2 and 3.9 count as level, 2.9 and 3.1 do not.
  if (std::trunc(smoothedPosition.y) == std::trunc(desiredPosition.y)) {
    if (offObject) {
      transform()->LookAt(t);
    } else {
      gameObject()->SetActive(false);
    }
  }
}
