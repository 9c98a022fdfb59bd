#pragma once
// An on-screen button of the touch controls: held while a finger rests on it, and a tap too
// short to span a frame still counts as one frame held.
#include <string>

#include "engine/Engine.h"

namespace touch_input {

class TouchButton : public engine::Behaviour {
  ENGINE_COMPONENT(TouchButton, engine::Behaviour)

 public:
  // The virtual button it drives ("Fire1", "Jump", ...).
  std::string button = "Fire1";

  void PointerDown();
  void PointerUp();
  void Tap() {
    PointerDown();
    PointerUp();
  }
  bool held() const { return held_; }

  // Driver side: what to write this frame. Clears the pending tap.
  struct Frame {
    bool tapped = false;  // pressed and released since the last frame
    bool held = false;
  };
  Frame TakeFrame();
  bool written = false;  // what the driver last wrote for this button

 private:
  bool held_ = false;
  bool pressedSinceFrame_ = false;
};

}  // namespace touch_input
