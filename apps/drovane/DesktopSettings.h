#pragma once
// The desktop window's own options, kept in the profile store under keys of their own:
// window size, fullscreen, field of view, inverted look and the keys of the game's buttons.
// The menu's settings screen writes them; the window reads them between frames.
#include <string>

#include "engine/input/Input.h"
#include "engine/render/window/DesktopInputDriver.h"

namespace drovane {

struct DesktopSettings {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  float fieldOfView = 65.0f;  // the game's own view; aiming narrows it from here
  bool invertLook = false;
  engine::DesktopInputDriver::Bindings keys;

  bool operator==(const DesktopSettings&) const = default;
};

// From the store; an odd value (a size too small, a key with no name) keeps its default and
// says so once in the log.
DesktopSettings ReadDesktopSettings();

// "R", "Space", "LeftShift", "1"... None when the name is not a key.
engine::KeyCode KeyFromName(const std::string& name);

}  // namespace drovane
