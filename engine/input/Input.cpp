/*
 * Turns the button and key writes of the input drivers into per-frame state that holds still while
 * the game reads it. The setters record the level a driver reports and count its changes;
 * BeginFrame runs the drivers, then latches each button and key, and the getters return the
 * latched flags. Axes, touches and the mouse position have no latch, so a write to them shows at
 * once. The static Input functions forward to the InputState of the current Runtime.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

void InputState::Write(Button& b, bool down) {
  // Repeating the same level counts nothing, so a driver may report "down" every frame and the
  // press edge still fires once.
  if (down == b.driverDown) return;
  b.driverDown = down;
  (down ? b.presses : b.releases)++;
}

void InputState::Latch(Button& b) {
  // Both edges can be true together: down, up, down since the last latch gives presses 2 and
  // releases 1, so down, up and held are all set.
  b.down = b.presses > 0;
  b.up = b.releases > 0;
  // A press and release between two frames still reads as held for one frame.
  b.held = b.driverDown || b.down;
  b.presses = b.releases = 0;
}

void InputState::SetButton(Name button, bool down) {
  Write(buttons_[button.hash], down);
}
void InputState::SetAxis(Name axis, float value) {
  axes_[axis.hash] = value;
}
void InputState::SetKey(KeyCode key, bool down) {
  int i = static_cast<int>(key);
  // Slot 0 (None) and anything outside the array are dropped here, before they can index keys_.
  if (i > 0 && i < static_cast<int>(KeyCode::Count)) Write(keys_[i], down);
}

// Buttons and keys go through Write instead of being erased, so one that was down still reports
// its release at the next latch. Until then the getters keep the old flags, while axes and touches
// are gone at once.
void InputState::ReleaseAll() {
  for (auto& [h, b] : buttons_)
    Write(b, false);
  for (auto& k : keys_)
    Write(k, false);
  axes_.clear();
  touches_.clear();
}

void InputState::AddDriver(std::shared_ptr<InputDriver> driver) {
  if (driver) drivers_.push_back(std::move(driver));
}

void InputState::RemoveDriver(const InputDriver* driver) {
  std::erase_if(drivers_, [driver](auto& d) { return d.get() == driver; });
}

void InputState::BeginFrame(float unscaledDeltaTime) {
  auto drivers = drivers_;  // a driver may remove itself
  // The copied list also keeps a driver alive until its Drive returns, and one added during the
  // loop first runs next frame. Latching comes after the loop, so this frame's writes are seen
  // this frame.
  for (auto& d : drivers)
    d->Drive(*this, unscaledDeltaTime);
  for (auto& [h, b] : buttons_)
    Latch(b);
  for (auto& k : keys_)
    Latch(k);
}

float InputState::GetAxis(Name axis) const {
  auto it = axes_.find(axis.hash);
  return it == axes_.end() ? 0.0f : it->second;
}

bool InputState::GetButton(Name button) const {
  auto it = buttons_.find(button.hash);
  return it != buttons_.end() && it->second.held;
}
bool InputState::GetButtonDown(Name button) const {
  auto it = buttons_.find(button.hash);
  return it != buttons_.end() && it->second.down;
}
bool InputState::GetButtonUp(Name button) const {
  auto it = buttons_.find(button.hash);
  return it != buttons_.end() && it->second.up;
}

namespace {
bool ValidKey(KeyCode k) {
  return k > KeyCode::None && k < KeyCode::Count;
}
}  // namespace

bool InputState::GetKey(KeyCode k) const {
  return ValidKey(k) && keys_[static_cast<int>(k)].held;
}
bool InputState::GetKeyDown(KeyCode k) const {
  return ValidKey(k) && keys_[static_cast<int>(k)].down;
}
bool InputState::GetKeyUp(KeyCode k) const {
  return ValidKey(k) && keys_[static_cast<int>(k)].up;
}

const Touch& InputState::GetTouch(int index) const {
  // The static fallback gives out-of-range calls something that outlives them to refer to. A
  // reference to a real touch lasts only until the touch list is replaced.
  static const Touch none{};
  if (index < 0 || index >= touchCount()) return none;
  return touches_[static_cast<std::size_t>(index)];
}

InputState& Input::state() {
  return Runtime::Current().input();
}
float Input::GetAxis(Name axis) {
  return state().GetAxis(axis);
}
float Input::GetAxisRaw(Name axis) {
  return state().GetAxisRaw(axis);
}
bool InputState::anyKey() const {
  if (!touches_.empty()) return true;
  for (const auto& [hash, b] : buttons_)
    if (b.held) return true;
  for (const Button& k : keys_)
    if (k.held) return true;
  return false;
}
bool Input::anyKey() {
  return state().anyKey();
}
bool Input::GetButton(Name b) {
  return state().GetButton(b);
}
bool Input::GetButtonDown(Name b) {
  return state().GetButtonDown(b);
}
bool Input::GetButtonUp(Name b) {
  return state().GetButtonUp(b);
}
bool Input::GetKey(KeyCode k) {
  return state().GetKey(k);
}
bool Input::GetKeyDown(KeyCode k) {
  return state().GetKeyDown(k);
}
bool Input::GetKeyUp(KeyCode k) {
  return state().GetKeyUp(k);
}

namespace {
KeyCode MouseKey(int button) {
  // Relies on the three mouse codes being consecutive. Out-of-range buttons go to the nearest one:
  // -1 reads Mouse0 and 5 reads Mouse2.
  return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + std::clamp(button, 0, 2));
}
}  // namespace

bool Input::GetMouseButton(int button) {
  return state().GetKey(MouseKey(button));
}
bool Input::GetMouseButtonDown(int button) {
  return state().GetKeyDown(MouseKey(button));
}
int Input::touchCount() {
  return state().touchCount();
}
Touch Input::GetTouch(int index) {
  return state().GetTouch(index);
}
Vector2 Input::mousePosition() {
  return state().mousePosition();
}

}  // namespace engine
