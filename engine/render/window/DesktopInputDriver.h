#pragma once
// Keyboard and mouse as the player's hands. The window feeds it what the desktop reports (keys,
// buttons, mouse motion); once a frame it writes the game's virtual axes and buttons:
//   W/A/S/D or the arrows  "Vertical" / "Horizontal"
//   mouse motion           "Mouse X" / "Mouse Y" (only while the mouse is captured for looking)
//   left / right button    "Fire1" / "Aim" (only while captured: on a menu a click is a click)
//   R "Reload", Space "Jump", C "Crouch", Left Shift "Run1", V "Melee", G "ThrowGrenade"
// and every key it knows as a KeyCode. It knows nothing of SDL, so it is tested on its own.
#include <array>
#include <functional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Math.h"

namespace engine {

class DesktopInputDriver : public InputDriver {
 public:
  // "Mouse X" per pixel of motion. The game turns the view by axis x sensitivity degrees
  // (sensitivity 6 by default), so a pixel is about a quarter of a degree.
  float lookPerPixel = 0.04f;
  bool invertY = false;
  // The keys of the game's buttons; a player may move them (the movement keys stay put).
  struct Bindings {
    KeyCode reload = KeyCode::R;
    KeyCode jump = KeyCode::Space;
    KeyCode crouch = KeyCode::C;
    KeyCode run = KeyCode::LeftShift;
    KeyCode melee = KeyCode::V;
    KeyCode grenade = KeyCode::G;
    bool operator==(const Bindings&) const = default;
  } bindings;

  // --- window side ---
  void SetKey(KeyCode key, bool down);
  // 0 left, 1 right, 2 middle.
  void SetMouseButton(int button, bool down);
  // Pixels, y growing downwards as the desktop reports it.
  void AddMouseMotion(float dx, float dy);
  // Window pixels from the top left; the game sees them from the bottom left.
  void SetMousePosition(const Vector2& topLeft, float windowHeight);
  void SetCaptured(bool captured) { captured_ = captured; }
  bool captured() const { return captured_; }
  // Focus lost: nothing stays held.
  void ReleaseAll();
  // The window's size in pixels: the screen the game's canvases fill from the next frame on.
  void SetScreenSize(const Vector2& pixels) { screenSize_ = pixels; }
  // A press on a drawn widget. Drawing only reads the game, so the overlay queues what it was
  // clicked for and the press happens at the start of the next frame, where a scripted click
  // would happen too.
  void QueueUiAction(std::function<void()> action) { uiActions_.push_back(std::move(action)); }
  std::size_t queuedUiActions() const { return uiActions_.size(); }

  void Drive(InputState& input, float unscaledDeltaTime) override;

 private:
  struct Held {
    bool down = false;
    bool tapped = false;  // pressed since the last frame, maybe released already
  };
  bool Down(KeyCode key) const;
  bool Pressed(const Held& h) const { return h.down || h.tapped; }
  void WriteButton(InputState& input, const char* name, const Held& h, bool allowed);

  std::array<Held, static_cast<int>(KeyCode::Count)> keys_{};
  std::array<Held, 3> mouse_{};
  Vector2 motion_{0, 0};
  Vector2 position_{0, 0};
  Vector2 screenSize_{0, 0};
  bool captured_ = false;
  std::vector<std::function<void()>> uiActions_;
  std::vector<std::function<void()>> running_;  // kept, so a frame without clicks allocates nothing
};

}  // namespace engine
