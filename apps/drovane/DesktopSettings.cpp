/*
 * Reads the window's options from the preference store and checks them, so that an unusable value
 * leaves the default of DesktopSettings standing. Width and height are accepted or refused
 * together; the other options are judged one by one. Key bindings go through KeyFromName, whose
 * None means the stored text is refused. The window reads again while it runs, so each kind of
 * warning is held to one.
 */
#include "apps/drovane/DesktopSettings.h"

#include <cctype>
#include <utility>

#include "engine/Engine.h"
#include "game/profile/PrefsKeys.h"

namespace drovane {

namespace k = prefs_keys;
using engine::KeyCode;
using engine::PlayerPrefs;

// A single character matches in either case, so "c" gives A plus 2. Longer names must match the
// table exactly: "space" gives None.
KeyCode KeyFromName(const std::string& name) {
  if (name.size() == 1) {
    // toupper is undefined for negative values other than EOF, which a plain char may hold, hence
    // the unsigned cast.
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
    if (c == '0') return KeyCode::Alpha0;
    if (c >= '1' && c <= '9')
      return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (c - '1'));
  }
  static const std::pair<const char*, KeyCode> named[] = {{"Space", KeyCode::Space},
                                                          {"Return", KeyCode::Return},
                                                          {"Tab", KeyCode::Tab},
                                                          {"Backspace", KeyCode::Backspace},
                                                          {"LeftShift", KeyCode::LeftShift},
                                                          {"RightShift", KeyCode::RightShift},
                                                          {"LeftControl", KeyCode::LeftControl},
                                                          {"LeftAlt", KeyCode::LeftAlt}};
  for (const auto& [text, key] : named)
    if (name == text) return key;
  return KeyCode::None;
}

DesktopSettings ReadDesktopSettings() {
  DesktopSettings s;
  const int w = PlayerPrefs::GetInt(k::desktopWidth, s.width);
  const int h = PlayerPrefs::GetInt(k::desktopHeight, s.height);
  if (w >= 640 && h >= 360 && w <= 16384 && h <= 16384) {
    s.width = w;
    s.height = h;
  } else {
    static bool said = false;
    // exchange sets the flag and returns its old value, so rereading a bad size does not fill the
    // log.
    if (!std::exchange(said, true))
      engine::Log::Warning("window: stored size ", w, "x", h, " is not usable; using ", s.width,
                           "x", s.height);
  }
  s.fullscreen = PlayerPrefs::GetInt(k::desktopFullscreen, 0) == 1;
  const float fov = PlayerPrefs::GetFloat(k::desktopFieldOfView, s.fieldOfView);
  // NaN fails both comparisons, so it keeps the default too.
  if (fov >= 40.0f && fov <= 120.0f) s.fieldOfView = fov;
  s.invertLook = PlayerPrefs::GetInt(k::desktopInvertLook, 0) == 1;
  const std::pair<const char*, KeyCode*> actions[] = {
      {"reload", &s.keys.reload}, {"jump", &s.keys.jump},   {"crouch", &s.keys.crouch},
      {"run", &s.keys.run},       {"melee", &s.keys.melee}, {"grenade", &s.keys.grenade}};
  for (const auto& [action, key] : actions) {
    const std::string name = PlayerPrefs::GetString(k::DesktopKey(action), "");
    if (name.empty()) continue;
    const KeyCode bound = KeyFromName(name);
    if (bound != KeyCode::None) {
      *key = bound;
      continue;
    }
    // One flag serves all the actions: after the first unknown name, later ones pass silently.
    static bool said = false;
    if (!std::exchange(said, true))
      engine::Log::Warning("window: '", name, "' is not a key (", action, "); keeping the default");
  }
  return s;
}

}  // namespace drovane
