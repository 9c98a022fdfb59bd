/*
 * Carries the state of the touch widgets into the virtual input. Enabling collects the widgets and
 * registers a driver, whose calls come back to Drive. Drive compares each widget with its
 * `written` copy of what was last sent and passes on the differences. Disabling removes the driver
 * first and then releases whatever was still sent as down or deflected.
 */
#include "platform/touch_input/TouchControls.h"

#include "platform/touch_input/TouchButton.h"
#include "platform/touch_input/TouchJoystick.h"
#include "platform/touch_input/TouchLookPad.h"

namespace touch_input {

using namespace engine;

class TouchControls::Driver : public InputDriver {
 public:
  explicit Driver(TouchControls* owner) : owner_(owner) {}
  void Drive(InputState& input, float) override {
    // The owner is looked up on each call, so a driver that outlives its controls does nothing.
    if (TouchControls* c = owner_.get()) c->Drive(input);
  }

 private:
  Ref<TouchControls> owner_;
};

void TouchControls::Awake() {
  Instance = this;
}

void TouchControls::Refresh() {
  buttons_.clear();
  sticks_.clear();
  pads_.clear();
  for (auto* b : GetComponentsInChildren<TouchButton>(true))
    buttons_.emplace_back(b);
  for (auto* s : GetComponentsInChildren<TouchJoystick>(true))
    sticks_.emplace_back(s);
  for (auto* p : GetComponentsInChildren<TouchLookPad>(true))
    pads_.emplace_back(p);
}

void TouchControls::OnEnable() {
  Refresh();
  if (!driver_) driver_ = std::make_shared<Driver>(this);
  InputState& input = Runtime::Current().input();
  input.RemoveDriver(driver_.get());  // never twice
  input.AddDriver(driver_);
}

void TouchControls::OnDisable() {
  // The runtime may already be gone during shutdown, and then there is no input left to release.
  Runtime* rt = Runtime::CurrentOrNull();
  if (!driver_ || !rt) return;
  InputState& input = rt->input();
  input.RemoveDriver(driver_.get());
  // Hidden controls hold nothing down: a finger on "Fire1" must not keep firing.
  ReleaseAll(input);
}

void TouchControls::OnDestroy() {
  if (Runtime* rt = Runtime::CurrentOrNull(); rt && driver_)
    rt->input().RemoveDriver(driver_.get());
  driver_.reset();
}

TouchButton* TouchControls::FindButton(const std::string& button) const {
  for (auto& b : buttons_)
    if (b && b->button == button) return b.get();
  return nullptr;
}

TouchJoystick* TouchControls::joystick() const {
  for (auto& s : sticks_)
    if (s) return s.get();
  return nullptr;
}

TouchLookPad* TouchControls::lookPad() const {
  for (auto& p : pads_)
    if (p) return p.get();
  return nullptr;
}

void TouchControls::Drive(InputState& input) {
  for (auto& ref : buttons_) {
    TouchButton* b = ref.get();
    if (!b) continue;
    const TouchButton::Frame f = b->TakeFrame();
    // `written` stays false here, because the pair of calls leaves the button up. The next frame
    // then has nothing to release.
    if (f.tapped && !b->written) {
      // Down and up before the latch: the layer reads it as one frame held.
      input.SetButton(b->button, true);
      input.SetButton(b->button, false);
    } else if (f.held != b->written) {
      input.SetButton(b->button, f.held);
      b->written = f.held;
    }
  }
  for (auto& ref : sticks_) {
    TouchJoystick* s = ref.get();
    if (!s) continue;
    const Vector2 v = s->value();
    // A stick held still sends nothing. Letting go makes the value zero, which differs from
    // `written`, so the zero is sent once.
    if (v == s->written) continue;
    input.SetAxis(s->horizontalAxis, v.x);
    input.SetAxis(s->verticalAxis, v.y);
    s->written = v;
  }
  for (auto& ref : pads_) {
    TouchLookPad* p = ref.get();
    if (!p) continue;
    // Taken before the comparison, so the gathered drag is emptied even when nothing is sent. At
    // 0.1 per pixel, a 30-pixel drag gives 3, and the next frame without movement sends 0.
    const Vector2 v = p->TakeFrame();
    if (v == p->written) continue;
    input.SetAxis(p->xAxis, v.x);
    input.SetAxis(p->yAxis, v.y);
    p->written = v;
  }
}

// Clears both sides: the widgets, so that they don't report an old finger later, and the input
// they had set. Names this layer had left at rest are not touched, which spares values set by
// others.
void TouchControls::ReleaseAll(InputState& input) {
  for (auto& ref : buttons_) {
    TouchButton* b = ref.get();
    if (!b) continue;
    b->PointerUp();
    if (b->written) input.SetButton(b->button, false);
    b->written = false;
  }
  for (auto& ref : sticks_) {
    TouchJoystick* s = ref.get();
    if (!s) continue;
    s->PointerUp();
    if (s->written != Vector2(0)) {
      input.SetAxis(s->horizontalAxis, 0.0f);
      input.SetAxis(s->verticalAxis, 0.0f);
    }
    s->written = Vector2(0);
  }
  for (auto& ref : pads_) {
    TouchLookPad* p = ref.get();
    if (!p) continue;
    p->PointerUp();
    // Called only to throw away the gathered drag; lifting the finger does not clear it, and it
    // would turn the view later.
    p->TakeFrame();
    if (p->written != Vector2(0)) {
      input.SetAxis(p->xAxis, 0.0f);
      input.SetAxis(p->yAxis, 0.0f);
    }
    p->written = Vector2(0);
  }
}

}  // namespace touch_input
