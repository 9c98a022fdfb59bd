/*
 * Passes control between the player on foot and the vehicle in CarScriptThings::instance.
 * TurnCarControllerOn(true) starts the driving and switches the shooting side off on the way.
 * OutFromCar goes back through TurnShootingControllerOn, which calls TurnCarControllerOn(false)
 * before it restores the player. CarScriptThings reads isCarControllerOn to tell a player who got
 * in from one who walked away, so the moment it changes matters.
 */
#include "game/setpieces/ControlSwitcher.h"

#include <exception>

#include "engine/render/Camera.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"
#include "game/setpieces/CarScriptThings.h"
#include "platform/analytics/EventLog.h"
#include "platform/hud_markers/HudNavigation.h"
#include "platform/vehicle/CarSceneManager.h"

using namespace engine;

void ControlSwitcher::Awake() {
  instance = this;
}

void ControlSwitcher::TurnCarControllerOn(bool Val) {
  // A standard exception is logged and reported instead of reaching the caller. Steps that
  // CarControls had already taken stay in force, as nothing is rolled back.
  try {
    CarControls(Val);
  } catch (const std::exception& e) {
    const std::string message = std::string("Custom Error In TurnCarControllerOn ") + e.what();
    Log::Error(message);
    analytics::game_analytics::NewErrorEvent(analytics::game_analytics::ErrorSeverity::Error,
                                             message);
  }
}

void ControlSwitcher::TurnShootingControllerOff() {
  GameManagerScript* session = GameManagerScript::Instance.get();
  if (GameObject* p = session ? session->player.get() : nullptr) p->SetActive(false);
  if (GP_UIManagerScript* ui = GP_UIManagerScript::instance.get()) ui->ToSetShootingUI(false);
  ShootingControllerOffThings.Invoke();
}

void ControlSwitcher::CarControls(bool on) {
  // Driving from the first step: hiding the player ends its trigger contacts, and the parked
  // dummy it leaves must not take that for the player walking away.
  if (on) isCarControllerOn = true;
  for (auto& go : CarControllerThings)
    if (go) go->SetActive(on);
  if (on) TurnShootingControllerOff();
  CarScriptThings* vehicle = CarScriptThings::instance.get();
  auto* car = vehicle ? vehicle->GetComponent<vehicle::CarController>() : nullptr;
  auto* cars = vehicle::CarSceneManager::Instance.get();
  // Registration comes before the marker block below, which follows the scene manager's active
  // vehicle and camera.
  if (on && car && cars) cars->RegisterPlayerVehicle(car);
  if (car) car->engineRunning = on;
  if (vehicle)
    if (GameObject* driver = vehicle->CharacterCar.get()) driver->SetActive(on);
  GameManagerScript* session = GameManagerScript::Instance.get();
  GameObject* player = session ? session->player.get() : nullptr;
  if (auto* markers = hud_markers::HudNavigationSystem::Instance.get()) {
    if (on && cars && cars->activePlayerVehicle) {
      markers->PlayerController = cars->activePlayerVehicle->transform();
      if (vehicle::CarCamera* cam = cars->activePlayerCamera.get())
        markers->PlayerCamera = cam->camera;
    } else if (!on && player) {
      markers->PlayerController = player->transform();
      if (session->PlayerFpsCam) markers->PlayerCamera = session->PlayerFpsCam;
    }
  }
  if (car) car->canControl = on;
  // This runs when switching off as well, so TurnShootingControllerOn must set the parent back to
  // PlayerHolder after calling here.
  if (player && vehicle) player->transform()->SetParent(vehicle->transform());
  // This is what clears the flag when switching off; the early assignment above covers only
  // switching on.
  isCarControllerOn = on;
}

void ControlSwitcher::OutFromCar() {
  // A second call does nothing, so a vehicle wrecked after the player got out does not move the
  // player again.
  if (!isCarControllerOn) return;
  isCarControllerOn = false;
  CarScriptThings* vehicle = CarScriptThings::instance.get();
  TurnShootingControllerOn(vehicle ? vehicle->PlayerExitPoint.get() : nullptr);
  // CarControls clears both flags too, but an exception caught in TurnCarControllerOn can cut it
  // short. Set here, they end up off either way.
  if (auto* car = vehicle ? vehicle->GetComponent<vehicle::CarController>() : nullptr) {
    car->engineRunning = false;
    car->canControl = false;
  }
}

void ControlSwitcher::TurnShootingControllerOn(Transform* exitPoint) {
  TurnCarControllerOn(false);
  GP_UIManagerScript* ui = GP_UIManagerScript::instance.get();
  if (ui)
    if (GameObject* b = ui->CarSitButton.get()) b->SetActive(false);
  GameManagerScript* session = GameManagerScript::Instance.get();
  if (GameObject* p = session ? session->player.get() : nullptr)
    p->transform()->SetParent(PlayerHolder.get());
  // The player is placed after leaving the vehicle's hierarchy, so the new position is set under
  // its normal parent.
  if (session) session->ResetPlayerFPSPosition(exitPoint);
  if (ui) ui->ToSetShootingUI(true);
  ShootingControllerOnThings.Invoke();
}
