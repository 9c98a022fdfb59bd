#pragma once
// The touch-control layer: the root of the on-screen stick, look area and buttons. While it is
// enabled it installs an input driver that, at the start of every frame, writes what the
// widgets below it say into the virtual axes and buttons. It writes only changes, so scripted
// input and other drivers can share the same names.
#include <memory>
#include <vector>

#include "engine/Engine.h"

namespace touch_input {

class TouchButton;
class TouchJoystick;
class TouchLookPad;

class TouchControls : public engine::Behaviour {
  ENGINE_COMPONENT(TouchControls, engine::Behaviour)

 public:
  static inline engine::Ref<TouchControls> Instance;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Looks again for widgets below (after adding some).
  void Refresh();
  TouchButton* FindButton(const std::string& button) const;
  TouchJoystick* joystick() const;
  TouchLookPad* lookPad() const;

  // The driver's work for one frame.
  void Drive(engine::InputState& input);

 private:
  class Driver;
  void ReleaseAll(engine::InputState& input);
  std::vector<engine::Ref<TouchButton>> buttons_;
  std::vector<engine::Ref<TouchJoystick>> sticks_;
  std::vector<engine::Ref<TouchLookPad>> pads_;
  std::shared_ptr<engine::InputDriver> driver_;
};

}  // namespace touch_input
