#pragma once
// The desktop window's options on the settings screen: window size, fullscreen, field of view
// and inverted look. They live in the store under keys of their own (the window applies them);
// a phone build shows the panel too but nothing reads the keys there.
#include <array>

#include "engine/Engine.h"
#include "game/profile/PrefsKeys.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

class DesktopSettingsPanel : public engine::Behaviour {
  ENGINE_COMPONENT(DesktopSettingsPanel, engine::Behaviour)

 public:
  engine::Ref<engine::Text> resolutionLabel;
  engine::Ref<engine::Text> fullscreenLabel;
  engine::Ref<engine::Text> invertLookLabel;
  engine::Ref<engine::Slider> fieldOfView;

  struct Size {
    int width, height;
  };
  static constexpr std::array<Size, 4> kSizes{
      {{1280, 720}, {1600, 900}, {1920, 1080}, {1024, 576}}};

  static void DeclareOperations(engine::OperationBuilder<DesktopSettingsPanel>& ops);

  void OnEnable() override;

  void NextResolution();
  void ToggleFullscreen() { Flip(prefs_keys::desktopFullscreen); }
  void ToggleInvertLook() { Flip(prefs_keys::desktopInvertLook); }
  void FieldOfViewChanged();

 private:
  void Refresh();
  void Flip(const char* key);
};
