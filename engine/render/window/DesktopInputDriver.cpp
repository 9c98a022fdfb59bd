/*
 * Collects key, button and pointer reports between frames and turns them into one frame's axes,
 * buttons and key states. The setters only store; Drive writes the stored state to the InputState
 * and then drops what belonged to that frame. A press sets both a held flag and a tapped flag, so
 * one that ends before Drive runs still counts. Queued widget presses run last, once the input and
 * screen size are in place.
 */
#include "engine/render/window/DesktopInputDriver.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderService.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
constexpr int kKeyCount = static_cast<int>(KeyCode::Count);
}

// Value 0 and anything from Count up are ignored, which keeps the array index in range. Only the
// change from up to down sets tapped, so repeated down reports for a held key add no new press.
void DesktopInputDriver::SetKey(KeyCode key, bool down) {
  const int i = static_cast<int>(key);
  if (i <= 0 || i >= kKeyCount) return;
  Held& h = keys_[static_cast<std::size_t>(i)];
  if (down && !h.down) h.tapped = true;
  h.down = down;
}

// The press is also stored as a KeyCode counted from Mouse0, so button 2 becomes Mouse0 + 2 and
// reaches the game through the key loop in Drive, captured or not.
void DesktopInputDriver::SetMouseButton(int button, bool down) {
  if (button < 0 || button > 2) return;
  Held& h = mouse_[static_cast<std::size_t>(button)];
  if (down && !h.down) h.tapped = true;
  h.down = down;
  SetKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button), down);
}

void DesktopInputDriver::AddMouseMotion(float dx, float dy) {
  motion_ += Vector2(dx, dy);
}

void DesktopInputDriver::SetMousePosition(const Vector2& topLeft, float windowHeight) {
  position_ = {topLeft.x, windowHeight - topLeft.y};
}

// Tapped flags survive, so a press made since the last frame still reads as one frame held.
void DesktopInputDriver::ReleaseAll() {
  for (Held& h : keys_)
    h.down = false;
  for (Held& h : mouse_)
    h.down = false;
  motion_ = {0, 0};
}

bool DesktopInputDriver::Down(KeyCode key) const {
  return Pressed(keys_[static_cast<std::size_t>(key)]);
}

void DesktopInputDriver::WriteButton(InputState& input, const char* name, const Held& h,
                                     bool allowed) {
  if (!allowed) {
    input.SetButton(name, false);
    return;
  }
  if (h.tapped && !h.down) {
    // Down and up within one frame still reads as one frame held.
    input.SetButton(name, true);
    input.SetButton(name, false);
  } else {
    input.SetButton(name, h.down);
  }
}

void DesktopInputDriver::Drive(InputState& input, float /*unscaledDeltaTime*/) {
  auto axis = [&](KeyCode plus, KeyCode plusAlt, KeyCode minus, KeyCode minusAlt) {
    return static_cast<float>(Down(plus) || Down(plusAlt)) -
           static_cast<float>(Down(minus) || Down(minusAlt));
  };
  input.SetAxis(InputNames::Horizontal,
                axis(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow));
  input.SetAxis(InputNames::Vertical,
                axis(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow));
  // At 0.04 per pixel, 25 pixels give an axis of 1. Motion is cleared below even when not
  // captured, so none piles up to jerk the view at the next capture.
  const Vector2 look = captured_ ? motion_ * lookPerPixel : Vector2(0, 0);
  input.SetAxis(InputNames::MouseX, look.x);
  // The desktop counts y downwards; the game looks up for a positive "Mouse Y".
  input.SetAxis(InputNames::MouseY, invertY ? look.y : -look.y);
  motion_ = {0, 0};

  WriteButton(input, InputNames::Fire1, mouse_[0], captured_);
  WriteButton(input, InputNames::Aim, mouse_[1], captured_);
  const auto key = [&](KeyCode k) -> const Held& { return keys_[static_cast<std::size_t>(k)]; };
  WriteButton(input, InputNames::Reload, key(bindings.reload), true);
  WriteButton(input, InputNames::Jump, key(bindings.jump), true);
  WriteButton(input, InputNames::Crouch, key(bindings.crouch), true);
  WriteButton(input, InputNames::Run1, key(bindings.run), true);
  WriteButton(input, InputNames::Melee, key(bindings.melee), true);
  WriteButton(input, InputNames::ThrowGrenade, key(bindings.grenade), true);

  for (int i = 1; i < kKeyCount; ++i) {
    Held& h = keys_[static_cast<std::size_t>(i)];
    if (h.tapped && !h.down) {
      input.SetKey(static_cast<KeyCode>(i), true);
      input.SetKey(static_cast<KeyCode>(i), false);
    } else {
      input.SetKey(static_cast<KeyCode>(i), h.down);
    }
    // Cleared only now, because the axes and WriteButton above read the same flags.
    h.tapped = false;
  }
  for (Held& h : mouse_)
    h.tapped = false;
  input.SetMousePosition(position_);

  if (screenSize_.x > 0.0f && screenSize_.y > 0.0f) {
    RectTransform::defaultScreenSize = screenSize_;
    // Cameras project to the same screen the canvases fill and the pointer moves on.
    if (Runtime* rt = Runtime::CurrentOrNull())
      if (auto* render = rt->FindService<RenderService>())
        render->SetScreenSize(static_cast<int>(screenSize_.x), static_cast<int>(screenSize_.y));
  }
  // Swapped out first: a press may queue another (it waits for the frame after).
  running_.swap(uiActions_);
  // An action that calls QueueUiAction appends to the other vector, so this loop's iterators stay
  // valid.
  for (auto& action : running_)
    action();
  running_.clear();
}

}  // namespace engine
