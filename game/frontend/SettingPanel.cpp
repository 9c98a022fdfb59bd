/*
 * Carries each control's value both to what it drives and to PlayerPrefs, and reads the stored
 * values back into the controls on each showing. The sound switch and volume act on the global
 * AudioListener, and sensitivity goes to the running session if there is one. Auto-fire differs:
 * the panel flips only its own flag and picture, then raises OnAutoShotClick and leaves storing to
 * whoever is bound to it.
 */
#include "game/frontend/SettingPanel.h"

#include "engine/audio/AudioListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/profile/CheckedPrefs.h"
#include "game/profile/PrefsKeys.h"
#include "game/session/GameManagerScript.h"

using namespace engine;
namespace k = prefs_keys;

namespace {
void ButtonSound(int id) {
  if (auto* sound = SoundManagerScript::Instance.get()) sound->TriggerBtnSFX(id);
}
}  // namespace

void SettingPanel::DeclareOperations(OperationBuilder<SettingPanel>& ops) {
  ops.Add("SoundOnOFF", &SettingPanel::SoundOnOFF);
  ops.Add("SoundsControl", &SettingPanel::SoundsControl);
  ops.Add("MusicOnOFF", &SettingPanel::MusicOnOFF);
  ops.Add("VolumeControl", &SettingPanel::VolumeControl);
  ops.Add("SensitivityControl", &SettingPanel::SensitivityControl);
  ops.Add("AutoFireBtn", &SettingPanel::AutoFireBtn);
  ops.Add("OnClickRateUs", &SettingPanel::OnClickRateUs);
  ops.Add("OpenPrivacyPanel", &SettingPanel::OpenPrivacyPanel);
  ops.Add("ClosePrivacyPanel", &SettingPanel::ClosePrivacyPanel);
  ops.Add("CloseSettingPNL", &SettingPanel::CloseSettingPNL);
}

void SettingPanel::OnEnable() {
  // Each showing, not only the first: the menu's own sensitivity buttons and the in-game
  // pause screen change the same entries while the panel is hidden.
  if (Slider* s = SLDR_sensitvity.get()) s->SetValueWithoutNotify(checked_prefs::Sensitivity());
  // A profile without this entry counts as on, through the default of 1.
  AutoShootOn = PlayerPrefs::GetInt(k::isAutoFire, 1) == 1;
  ShowSwitch(_AutoShooton.get(), AutoShootOn);
  ResetUIThings();
}

void SettingPanel::ShowSwitch(Button* button, bool isOn) const {
  if (!button) return;
  if (auto* image = button->GetComponent<Image>()) image->sprite = isOn ? on : off;
}

// Without stored entries the defaults give sound on at full volume. A stored 0 for the switch
// pauses the listener but leaves the volume as it was, so switching back on restores the same
// loudness.
void SettingPanel::ApplyStoredMasterAudio() {
  AudioListener::pause = PlayerPrefs::GetInt(k::sounds, 1) != 1;
  AudioListener::volume = PlayerPrefs::GetFloat(k::volm, 1.0f);
}

void SettingPanel::ResetUIThings() {
  IsSoundson = PlayerPrefs::GetInt(k::sounds, 1) == 1;
  ShowSwitch(BTNSound.get(), IsSoundson);
  ApplyStoredMasterAudio();
  // Set without notifying, so that showing the stored volume does not count as the player moving
  // the slider.
  if (Slider* s = SLDR_Volume.get()) s->SetValueWithoutNotify(AudioListener::volume);
}

void SettingPanel::SoundOnOFF() {
  ButtonSound(0);
  IsSoundson = !IsSoundson;
  AudioListener::pause = !IsSoundson;
  // Has to be stored before ResetUIThings, which reloads the flag and the listener from
  // PlayerPrefs and would otherwise bring back the old state.
  PlayerPrefs::SetInt(k::sounds, IsSoundson ? 1 : 0);
  ResetUIThings();
}

void SettingPanel::VolumeControl() {
  Slider* s = SLDR_Volume.get();
  if (!s) {
    Log::Warning("settings: no volume slider");
    return;
  }
  AudioListener::volume = s->GetValue();
  PlayerPrefs::SetFloat(k::volm, s->GetValue());
}

void SettingPanel::SensitivityControl() {
  Slider* s = SLDR_sensitvity.get();
  if (!s) {
    Log::Warning("settings: no sensitivity slider");
    return;
  }
  // In the menu there may be no session; the value is then only stored.
  if (auto* session = GameManagerScript::Instance.get())
    session->ToSetTouchSensitivity(s->GetValue());
  PlayerPrefs::SetFloat(k::ControllerSensitivity, s->GetValue());
}

// The flipped flag is not written here. OnEnable reads the stored entry again, so the new state
// outlasts the next showing only if the event's listener has stored it.
void SettingPanel::AutoFireBtn() {
  ButtonSound(0);
  AutoShootOn = !AutoShootOn;
  ShowSwitch(_AutoShooton.get(), AutoShootOn);
  OnAutoShotClick.Invoke();
}

void SettingPanel::OnClickRateUs() {
  ButtonSound(0);
  if (rateUsUrl.empty()) {
    Log::Warning("settings: the rate-us button has no address");
    return;
  }
  Application::OpenURL(rateUsUrl);
}

void SettingPanel::OpenPrivacyPanel() {
  ButtonSound(0);
}

void SettingPanel::ClosePrivacyPanel() {
  ButtonSound(0);
}

void SettingPanel::CloseSettingPNL() {
  gameObject()->SetActive(false);
}
