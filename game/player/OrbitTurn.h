#pragma once
// The turn per frame of the menu and showcase orbit cameras: a one-finger drag turns them,
// otherwise they idle round slowly or settle.
#include "engine/Engine.h"

namespace orbit {

inline float NextTurn(float x, bool canRotate, bool idleTurn, float dragSpeed, float idleSpeed) {
  const float dt = engine::Time::deltaTime();
  if (canRotate && engine::Input::touchCount() == 1) {
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Moved)
      return engine::Mathf::Lerp(
          x, dragSpeed * engine::Mathf::Clamp(touch.deltaPosition.x, -2.0f, 2.0f),
          engine::Mathf::Clamp(3.0f * dt, 0.0f, 1.0f));
  }
  if (idleTurn)
    return engine::Mathf::Lerp(x, idleSpeed * 0.02f, engine::Mathf::Clamp(3.0f * dt, 0.0f, 1.0f));
  return engine::Mathf::Lerp(x, 0.0f, engine::Mathf::Clamp(0.8f * dt, 0.0f, 1.0f));
}

}  // namespace orbit
