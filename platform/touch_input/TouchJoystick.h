#pragma once
// The floating move stick: the finger's offset from where it came down, over `radius` pixels,
// gives the two axes (at most length 1).
#include <string>

#include "engine/Engine.h"

namespace touch_input {

class TouchJoystick : public engine::Behaviour {
  ENGINE_COMPONENT(TouchJoystick, engine::Behaviour)

 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  float radius = 120.0f;  // canvas pixels for a full deflection

  void PointerDown(const engine::Vector2& screen);
  void Drag(const engine::Vector2& screen);
  void PointerUp();
  // Sets the deflection directly (autopilot, keyboard); clamped to length 1.
  void SetValue(const engine::Vector2& v);
  engine::Vector2 value() const { return isActiveAndEnabled() ? value_ : engine::Vector2(0); }

  engine::Vector2 written{0, 0};  // what the driver last wrote

 private:
  engine::Vector2 origin_{0, 0};
  engine::Vector2 value_{0, 0};
  bool down_ = false;
};

}  // namespace touch_input
