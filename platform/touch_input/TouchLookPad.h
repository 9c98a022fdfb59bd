#pragma once
// The look area: finger movement since the last frame, scaled, becomes "Mouse X" and
// "Mouse Y" for one frame; a finger at rest looks nowhere.
#include <string>

#include "engine/Engine.h"

namespace touch_input {

class TouchLookPad : public engine::Behaviour {
  ENGINE_COMPONENT(TouchLookPad, engine::Behaviour)

 public:
  std::string xAxis = "Mouse X";
  std::string yAxis = "Mouse Y";
  float pixelsToAxis = 0.1f;  // axis units per canvas pixel of drag

  void PointerDown(const engine::Vector2& screen);
  void Drag(const engine::Vector2& screen);
  void PointerUp();
  // Adds a drag of `pixels` directly (autopilot, mouse).
  void AddDelta(const engine::Vector2& pixels);

  // Driver side: the axis values for this frame; the gathered drag starts over.
  engine::Vector2 TakeFrame();
  engine::Vector2 written{0, 0};

 private:
  engine::Vector2 last_{0, 0};
  engine::Vector2 gathered_{0, 0};
  bool down_ = false;
};

}  // namespace touch_input
