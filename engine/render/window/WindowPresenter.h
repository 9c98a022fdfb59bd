#pragma once
// The game in a desktop window: an SDL2 window with an OpenGL 3.3 core context that draws the
// level from the main camera as primitive shapes, the game's canvases on top as the scenes lay
// them out (UiOverlay), and hands keyboard and mouse to the virtual input through a
// DesktopInputDriver.
//
// A frame in window mode is: PumpEvents() (window events, Escape, cursor capture), the
// runtime's frame, then Present(). Clicks on drawn widgets happen while presenting, between
// frames, exactly where a scenario script's clicks happen.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/render/ScreenMarker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class GameObject;
class Runtime;
class DesktopInputDriver;

struct WindowOptions {
  std::string title = "Drovane";
  int width = 1280;
  int height = 720;
  bool resizable = true;
  bool vsync = true;
  // Buttons Escape presses, by object path: the first one a player could press right now.
  std::vector<std::string> escapeButtons;
  // Draw soldiers and other bodies that carry only a capsule collider (no mesh of their own)
  // as a capsule, so a player can see who is shooting.
  bool drawBareBodies = true;
  // Object paths of UI the window leaves out (touch controls, where a mouse stands in).
  std::vector<std::string> hiddenUi;
  // The sky, where a camera clears to its skybox.
  Vector3 skyColor{0.55f, 0.70f, 0.88f};
  bool fullscreen = false;
  float fieldOfViewScale = 1.0f;
  // Where the HUD's navigation markers stand this frame: the host appends them (the window
  // knows no markers of its own). Unset: none are drawn.
  std::function<void(std::vector<ScreenMarker>&)> screenMarkers;
  // Keys the host answers itself (F11 fullscreen, F12 screenshot), by SDL scancode.
  std::function<void(int scancode)> onKeyDown;
};

class WindowPresenter {
 public:
  explicit WindowPresenter(WindowOptions options = {});
  ~WindowPresenter();
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;

  // Whether this session has a desktop to open a window on (DISPLAY or WAYLAND_DISPLAY).
  static bool DisplayAvailable();

  // Opens the window and its context; false with the reason when it cannot.
  bool Open(std::string* whyNot = nullptr);
  bool isOpen() const;

  // Handles the window's events. False once the window has been closed.
  bool PumpEvents();
  // Draws the runtime's current state (scene and UI) and shows it.
  void Present(Runtime& runtime);
  bool closeRequested() const;

  // The player's hands: add it to the runtime's input to play with keyboard and mouse.
  std::shared_ptr<DesktopInputDriver> inputDriver() const;

  // Whether the mouse is captured for looking (no menu shown and the cursor not freed with Tab).
  bool mouseCaptured() const;
  // Whether the last frame showed a screen with something to press.
  bool menuShown() const;

  // The options, for the host to change between frames (hidden UI, field of view, ...).
  WindowOptions& options();

  // Fullscreen at the desktop's resolution, or back to a window.
  void SetFullscreen(bool on);
  bool fullscreen() const;
  // The window's size when not fullscreen.
  void SetWindowSize(int width, int height);

  // Window pixels of the drawable area.
  int width() const;
  int height() const;
  std::uint32_t windowId() const;
  long framesPresented() const;

  // Keep a copy of every presented frame (RGBA, bottom row first) for lastFrame().
  void SetCaptureFrames(bool on);
  const std::vector<std::uint8_t>& lastFrame() const;
  // Where the overlay drew the object's widget in the last frame, in window pixels with the
  // origin at the top left; false when it was not drawn.
  bool DrawnRect(const GameObject* go, Rect* out) const;
  // The last frame's layout of the game's widgets, as drawn and as clicks are tested against.
  const UiLayout& uiLayout() const;
  // Objects drawn by the scene pass in the last frame.
  int drawnObjects() const;
  // The world box a soldier's figure filled in the last frame; false when none was drawn.
  bool DrawnBounds(const GameObject* go, Vector3* min, Vector3* max) const;
  // The navigation markers drawn in the last frame, as the host handed them.
  const std::vector<ScreenMarker>& drawnMarkers() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
