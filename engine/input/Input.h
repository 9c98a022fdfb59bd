#pragma once
// The virtual input layer: named axes and buttons, keys, touches and the mouse. Drivers
// (scripted, autopilot, desktop) write into it; game code reads it through Input.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Name.h"
#include "engine/math/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};
  Vector2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

enum class KeyCode : int {
  None = 0,
  Escape,
  Space,
  Return,
  Tab,
  Backspace,
  LeftShift,
  RightShift,
  LeftControl,
  LeftAlt,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Mouse0,
  Mouse1,
  Mouse2,
  Count
};

class InputState;

// Writes the input of one frame; runs at the start of every frame, before edges are latched.
class InputDriver {
 public:
  virtual ~InputDriver() = default;
  virtual void Drive(InputState& input, float unscaledDeltaTime) = 0;
};

class InputState {
 public:
  // --- driver side ---
  void SetButton(Name button, bool down);
  void SetAxis(Name axis, float value);
  void SetKey(KeyCode key, bool down);
  void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
  void SetMousePosition(const Vector2& p) { mousePosition_ = p; }
  // Clears every button, axis, key and touch (a driver change or a scene reset).
  void ReleaseAll();

  void AddDriver(std::shared_ptr<InputDriver> driver);
  void RemoveDriver(const InputDriver* driver);

  // --- runtime side: once a frame, before anything reads input ---
  void BeginFrame(float unscaledDeltaTime);

  // --- game side ---
  float GetAxis(Name axis) const;
  float GetAxisRaw(Name axis) const { return GetAxis(axis); }
  bool GetButton(Name button) const;
  bool GetButtonDown(Name button) const;
  bool GetButtonUp(Name button) const;
  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Any button, key or touch held this frame.
  bool anyKey() const;
  const Touch& GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }
  const Vector2& mousePosition() const { return mousePosition_; }

 private:
  struct Button {
    bool driverDown = false;  // what the driver says now
    int presses = 0;          // down transitions since the last latch
    int releases = 0;
    bool held = false;  // latched for this frame
    bool down = false;
    bool up = false;
  };
  static void Write(Button& b, bool down);
  static void Latch(Button& b);

  std::unordered_map<std::uint64_t, Button> buttons_;
  std::unordered_map<std::uint64_t, float> axes_;
  Button keys_[static_cast<int>(KeyCode::Count)];
  std::vector<Touch> touches_;
  Vector2 mousePosition_{0, 0};
  std::vector<std::shared_ptr<InputDriver>> drivers_;
};

class Input {
 public:
  static float GetAxis(Name axis);
  static float GetAxisRaw(Name axis);
  static bool GetButton(Name button);
  static bool GetButtonDown(Name button);
  static bool GetButtonUp(Name button);
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static int touchCount();
  static bool anyKey();
  static Touch GetTouch(int index);
  static Vector2 mousePosition();
  static InputState& state();
};

// The virtual axis and button names the game reads.
namespace InputNames {
inline constexpr const char* Horizontal = "Horizontal";
inline constexpr const char* Vertical = "Vertical";
inline constexpr const char* Fire1 = "Fire1";
inline constexpr const char* Aim = "Aim";
inline constexpr const char* Reload = "Reload";
inline constexpr const char* Jump = "Jump";
inline constexpr const char* Crouch = "Crouch";
inline constexpr const char* Run1 = "Run1";
inline constexpr const char* Run2 = "Run2";
inline constexpr const char* Melee = "Melee";
inline constexpr const char* ThrowGrenade = "ThrowGrenade";
inline constexpr const char* MouseX = "Mouse X";
inline constexpr const char* MouseY = "Mouse Y";
}  // namespace InputNames

}  // namespace engine
