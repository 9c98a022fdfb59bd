/*
 * Shows the stored window settings and writes each change straight back to the store. The labels
 * keep no state: the buttons change their keys and then call Refresh, which reads them again. The
 * slider is filled only when the panel is enabled, and its value is saved through
 * FieldOfViewChanged.
 */
#include "game/frontend/DesktopSettingsPanel.h"

#include <string>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/profile/PrefsKeys.h"

using namespace engine;
namespace k = prefs_keys;

namespace {
void ButtonSound() {
  if (auto* sound = SoundManagerScript::Instance.get()) sound->TriggerBtnSFX(0);
}
void SetLabel(Text* t, const std::string& text) {
  if (t) t->text = text;
}
}  // namespace

void DesktopSettingsPanel::DeclareOperations(OperationBuilder<DesktopSettingsPanel>& ops) {
  ops.Add("NextResolution", &DesktopSettingsPanel::NextResolution);
  ops.Add("ToggleFullscreen", &DesktopSettingsPanel::ToggleFullscreen);
  ops.Add("ToggleInvertLook", &DesktopSettingsPanel::ToggleInvertLook);
  ops.Add("FieldOfViewChanged", &DesktopSettingsPanel::FieldOfViewChanged);
}

void DesktopSettingsPanel::OnEnable() {
  // Filling the slider is not a change by the player: with a notification, merely opening the
  // panel could write the default of 65 to the store.
  if (Slider* s = fieldOfView.get())
    s->SetValueWithoutNotify(PlayerPrefs::GetFloat(k::desktopFieldOfView, 65.0f));
  Refresh();
}

// With no size stored, the label shows the first entry, 1280 x 720. NextResolution falls back to
// the same entry, so the first press moves on to 1600 x 900.
void DesktopSettingsPanel::Refresh() {
  const int w = PlayerPrefs::GetInt(k::desktopWidth, kSizes[0].width);
  const int h = PlayerPrefs::GetInt(k::desktopHeight, kSizes[0].height);
  SetLabel(resolutionLabel.get(), "WINDOW " + std::to_string(w) + " x " + std::to_string(h));
  SetLabel(fullscreenLabel.get(), PlayerPrefs::GetInt(k::desktopFullscreen, 0) == 1
                                      ? "FULLSCREEN: ON"
                                      : "FULLSCREEN: OFF");
  SetLabel(invertLookLabel.get(), PlayerPrefs::GetInt(k::desktopInvertLook, 0) == 1
                                      ? "INVERTED LOOK: ON"
                                      : "INVERTED LOOK: OFF");
}

void DesktopSettingsPanel::NextResolution() {
  ButtonSound();
  const int w = PlayerPrefs::GetInt(k::desktopWidth, kSizes[0].width);
  const int h = PlayerPrefs::GetInt(k::desktopHeight, kSizes[0].height);
  // A size not in the list (set by hand) moves on to the first.
  std::size_t next = 0;
  // From 1600 x 900, i is 1 and next becomes 2, which is 1920 x 1080. From the last entry, (3 + 1)
  // % 4 wraps to 0.
  for (std::size_t i = 0; i < kSizes.size(); ++i)
    if (kSizes[i].width == w && kSizes[i].height == h) next = (i + 1) % kSizes.size();
  PlayerPrefs::SetInt(k::desktopWidth, kSizes[next].width);
  PlayerPrefs::SetInt(k::desktopHeight, kSizes[next].height);
  Refresh();
}

// A missing key reads as 0, so the first flip stores 1. Any value other than 1 counts as off, the
// same test Refresh uses for its labels.
void DesktopSettingsPanel::Flip(const char* key) {
  ButtonSound();
  PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, 0) == 1 ? 0 : 1);
  Refresh();
}

void DesktopSettingsPanel::FieldOfViewChanged() {
  if (Slider* s = fieldOfView.get()) PlayerPrefs::SetFloat(k::desktopFieldOfView, s->GetValue());
}
