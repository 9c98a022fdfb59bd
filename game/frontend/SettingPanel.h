#pragma once
// The settings panel: the master sound switch (pauses every sound the engine plays), master
// volume, look sensitivity, the auto-fire switch and the rate-us link. Its controls are read
// back from the profile store whenever the panel is shown.
#include <string>

#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "engine/ui/UIEvent.h"
#include "game/mediation/CustomAdsScript.h"

namespace engine {
class Button;
class Slider;
}  // namespace engine

class SettingPanel : public engine::Behaviour {
  ENGINE_COMPONENT(SettingPanel, engine::Behaviour)

 public:
  engine::Ref<engine::Button> BTNSound;
  engine::Ref<engine::Button> _AutoShooton;
  engine::Ref<engine::Slider> SLDR_Volume;
  engine::Ref<engine::Slider> SLDR_sensitvity;
  engine::Sprite on;
  engine::Sprite off;
  // Bound in the scene to the auto-fire toggle of the menu or of the in-game UI, which stores
  // "isAutoFire".
  engine::UIEvent<> OnAutoShotClick;
  std::string rateUsUrl = links::kRateUs;

  bool IsSoundson = true;
  bool AutoShootOn = true;

  static void DeclareOperations(engine::OperationBuilder<SettingPanel>& ops);

  void OnEnable() override;

  void SoundOnOFF();
  void SoundsControl() { SoundOnOFF(); }
  void MusicOnOFF() { ResetUIThings(); }
  void VolumeControl();
  void SensitivityControl();
  void AutoFireBtn();
  void OnClickRateUs();
  void OpenPrivacyPanel();
  void ClosePrivacyPanel();
  void CloseSettingPNL();
  void ResetUIThings();
  // The stored master switch and volume onto the listener. The sound façade runs it at launch:
  // a player who switched sound off must not hear the menu before opening this panel.
  static void ApplyStoredMasterAudio();

 private:
  void ShowSwitch(engine::Button* button, bool isOn) const;
};
