#pragma once
// The in-game UI controller: pause and resume through the time scale, the pause / mission
// complete / mission failed screens after their delays, HUD groups for cut-scenes, vehicles and
// team play, look sensitivity and auto-fire, crosshair colours, the HUD cash count-up, and the
// navigation buttons (next mission, restart, menu, weapon store) and the double-cash video.
#include <array>
#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "game/GameConstants.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Slider;
class Text;
}  // namespace engine
class camerarotate;
class MMDataPersistenceHolderScript;
class playercontroller;
class playerrotate;
class raycastfire;

class GP_UIManagerScript : public engine::Behaviour {
  ENGINE_COMPONENT(GP_UIManagerScript, engine::Behaviour)

 public:
  static constexpr int kExecutionOrder = game::exec_order::kInGameUI;
  static inline engine::Ref<GP_UIManagerScript> instance;

  static constexpr int kPauseScreen = 0;
  static constexpr int kCompleteScreen = 1;
  static constexpr int kFailedScreen = 2;
  // A pause that still lets real-time waits and animations of the screens run.
  static constexpr float kPausedTimeScale = 0.0001f;
  static constexpr float kAutoFireButtonScale = 2.0f;
  static constexpr float kManualFireButtonScale = 2.84576f;

  std::vector<engine::Ref<engine::GameObject>> Screens;
  engine::Ref<engine::GameObject> soloVictoryTag;
  std::vector<engine::Ref<engine::GameObject>> TDMPlayerUI;
  // The touch controls; element 0 is the shooting group.
  std::vector<engine::Ref<engine::GameObject>> controllerUI;
  std::vector<engine::Ref<engine::CanvasGroup>> HideScreenThingsForPanels;
  bool isGamePause = false;
  std::vector<engine::Ref<engine::GameObject>> soloModeUI;
  engine::Ref<engine::Slider> controllerSensitivitySlider;
  std::vector<engine::Ref<engine::Image>> crossHairImages;
  engine::Ref<engine::GameObject> onEnemyShootCrosshair;
  engine::Ref<engine::Image> btnRun;
  engine::Ref<engine::GameObject> joystickNob, demoJoyStickNob;
  engine::Ref<playercontroller> _playercontroller;
  engine::Ref<engine::Text> inGameCashCount;
  engine::Ref<engine::GameObject> cashAnimText;
  engine::Ref<playerrotate> rotCameraX;
  engine::Ref<camerarotate> rotCameraY;
  engine::Ref<MMDataPersistenceHolderScript> msh;
  float defaultSensitivity = 0.0f;
  // Crouch button pictures: element 0 crouched, element 1 standing.
  std::array<engine::Sprite, 2> btnCrouchSprites;
  engine::Ref<engine::Image> btnCrouchAnimator;
  engine::Ref<engine::GameObject> CarSitButton;
  // Auto-fire indicator: element 0 shown when on, element 1 when off.
  std::array<engine::Ref<engine::GameObject>, 2> btnAutoFireGP;
  std::vector<engine::Ref<engine::Image>> btnFireSprite;
  engine::Color autoFireColor{1.0f, 0.45f, 0.1f, 1.0f};
  std::vector<engine::Ref<engine::GameObject>> btnFireObj;
  engine::Color crosshairColorOnCompanion{0.2f, 0.6f, 1.0f, 1.0f};
  engine::Ref<engine::Text> cashTM;
  engine::Ref<engine::Button> btnReward;
  engine::Ref<engine::GameObject> PlaneUI;

  // The player's shot component: its auto-fire follows the option.
  engine::Ref<raycastfire> rayCast;
  // The last screen asked for (0 pause, 1 complete, 2 failed), shown once its delay has run.
  int lastTriggeredScreen = -1;
  // The crouch button's state as last shown (true = crouched).
  bool crouchButtonShowsCrouched = false;
  bool tdmPlayerUIShown = true;

  static void DeclareOperations(engine::OperationBuilder<GP_UIManagerScript>& ops);

  void Awake() override;
  void OnEnable() override;

  void ToSetTimeScle(bool resume);
  void TriggerScreen(int id, float delay);
  void TriggerScreenWithoutDelay(int id) { TriggerScreen(id, 0.0f); }
  void BtnOnResumeClick();
  void TriggerOnPauseAd();
  void IsGameStatus(bool paused) { isGamePause = paused; }
  void EnableSoloTag();
  void EnableSoloTagWithDelay() { Invoke("EnableSoloTag", 2.5f); }
  void AddInGameCashCounter();
  void ToSetPlayerUI(bool on);
  void ToSetShootingUI(bool on);
  void ToSetTDMPlayerUI(bool on);
  void DisableSoloModeOtherUI();
  void SetPlaneUIOff();
  void SetBtnCrouchState(bool crouched);
  void StartSprint();
  void SetCrossHairOnEnemy(bool on);
  void SetCrossHairOnCompanion(bool on);
  void OnEnemyShootCrossHair();
  void OnAutoFireClick();
  void SetFireState();
  void ToSetState();
  void IncreaseSensitivity() { StepSensitivity(+0.3f, 1); }
  void DecreaseSensitivity() { StepSensitivity(-0.3f, 0); }
  void SetDefaultSensitivity();
  void ToSetTouchSensitivity(float value);
  void ToSetSensitivity(float sliderValue);
  void OnBtnNextLevelCkick();
  void btnOnRestartClick();
  void btnOnMMClick();
  void btnOnWeaponStoreClick();
  void WatchVideo_2xReward();
  void CounterAfterDoubleEarn();
  void TriggerBtnSFX(int id);
  void OnPrivacyPolicyClick();
  void OnRateUsClick();
  void OnMoreGamesClick();
  // Button targets that do nothing in this game.
  void OnMusic() {}
  void OnSoundClick() {}
  void DisableUIOnDance() {}
  void ToSetOtherUI(bool) {}
  void SetQuatlity(int) {}
  void ResetTrailData() {}

  // The random-ad block flag of the ad helpers (set on pause, cleared on resume).

 private:
  engine::Routine TriggerInGameScreenWithDelay(int id, float delay);
  engine::Routine AddTotalCoins(int amount);
  void StepSensitivity(float delta, int sound);
  void ShowLoadingThen(std::function<void()> action);
  void SetCrosshairColor(const engine::Color& c);
  int selectedMode() const;
};
