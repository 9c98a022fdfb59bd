/*
 * Swaps a parked dummy for the level's drivable vehicle when the player comes near, and tracks the
 * damage a vehicle takes. Entering the trigger shows the sit button, hides the dummy's marker
 * object and puts the drivable vehicle in its place; leaving on foot undoes this. The static
 * instance names the vehicle that ControlSwitcher will drive, so it is settled after the swap. The
 * level's jeep and truck are shared by the dummies of their kind.
 */
#include "game/setpieces/CarScriptThings.h"

#include "engine/physics/Collider.h"
#include "game/player/HitBoxx.h"
#include "game/session/EpisodeDataSpawner.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/setpieces/ControlSwitcher.h"
#include "game/setpieces/VehicleIdentifierScript.h"
#include "platform/hud_markers/HudNavigation.h"
#include "platform/vehicle/CarController.h"

using namespace engine;

namespace {
void ShowSitButton(bool on) {
  if (GP_UIManagerScript* ui = GP_UIManagerScript::instance.get())
    if (GameObject* b = ui->CarSitButton.get()) b->SetActive(on);
}
}  // namespace

CarScriptThings* CarScriptThings::VehicleOf(VehicleIdentifierScript* which) {
  return which ? which->GetComponentInParent<CarScriptThings>() : nullptr;
}

// The swap counts as done only if the drivable vehicle is active in the scene. On null the caller
// keeps the vehicle it already had.
CarScriptThings* CarScriptThings::SwappedIn(VehicleIdentifierScript* which) {
  CarScriptThings* dummy = VehicleOf(which);
  EpisodeDataSpawner* level = EpisodeDataSpawner::Instance.get();
  if (!dummy || !dummy->IsDummyCar || !level) return nullptr;
  GameObject* car =
      (which->IsJeep ? level->JeepCarController : level->MonsterTruckCarController).get();
  return car && car->activeInHierarchy() ? car->GetComponent<CarScriptThings>() : nullptr;
}

bool CarScriptThings::PlayerDriving() {
  ControlSwitcher* s = ControlSwitcher::instance.get();
  return s && s->isCarControllerOn;
}

void CarScriptThings::Start() {
  // Inactive children are searched too, so a hit box that is switched off at the start is still
  // linked to this vehicle.
  for (HitBoxx* box : GetComponentsInChildren<HitBoxx>(true))
    box->myScript = this;
  StartCoroutine(EnableMarker());
}

Routine CarScriptThings::EnableMarker() {
  co_await WaitForSecondsRealtime{1.0f};
  if (auto* marker = GetComponent<hud_markers::HudNavigationElement>()) marker->enabled = true;
}

void CarScriptThings::OnTriggerEnter(Collider* other) {
  GameObject* go = other->gameObject();
  if (go->tag == "Player") {
    // A swap moves or hides the drivable vehicles, which must not happen to the one being driven.
    if (PlayerDriving()) return;
    ShowSitButton(true);
    ReplaceDummyCarWithControllerCar(vehicleIdentifierScript.get());
    instance = this;
    // The drivable vehicle swapped in here takes the player from its own volume a physics step
    // later; a tap on the sit-in button before that must already drive it, not the parked
    // shell standing for it (which has no engine and no exit point).
    if (CarScriptThings* drivable = SwappedIn(vehicleIdentifierScript.get())) instance = drivable;
    return;
  }
  if (go->tag != "HitBox") return;
  auto* car = GetComponent<vehicle::CarController>();
  // An object without a CarController runs nobody over. The limit itself does no harm: at a speed
  // of 20 nothing is sent, at 21 the damage is.
  if (car && car->speed > kRunOverSpeed) go->SendMessageUpwards("Damage", kRunOverDamage);
}

void CarScriptThings::OnTriggerExit(Collider* other) {
  // Getting in also ends the player's contact, but the driving flag is already up by then. Without
  // that test the vehicle just entered would be hidden and the dummy brought back.
  if (other->gameObject()->tag != "Player" || PlayerDriving()) return;
  ShowSitButton(false);
  ReplaceControllerCarWithDummyCar(vehicleIdentifierScript.get());
}

void CarScriptThings::ReplaceDummyCarWithControllerCar(VehicleIdentifierScript* which) {
  CarScriptThings* dummy = VehicleOf(which);
  EpisodeDataSpawner* level = EpisodeDataSpawner::Instance.get();
  if (!dummy || !dummy->IsDummyCar || !level) return;
  which->gameObject()->SetActive(false);
  GameObject* wanted =
      (which->IsJeep ? level->JeepCarController : level->MonsterTruckCarController).get();
  GameObject* other =
      (which->IsJeep ? level->MonsterTruckCarController : level->JeepCarController).get();
  // A jeep dummy hides the truck and a truck dummy hides the jeep, so a swap leaves at most one of
  // the two out.
  if (other) other->SetActive(false);
  if (!wanted) return;
  const Transform* at = which->transform();
  // Hidden first, so the body is rebuilt at its new place instead of flung there.
  wanted->SetActive(false);
  wanted->transform()->SetPositionAndRotation(at->position(), at->rotation());
  wanted->SetActive(true);
  if (auto* car = wanted->GetComponent<vehicle::CarController>()) car->Stop();
  // The same vehicle is used again at other dummies, and a flag left from an earlier wreck would
  // make Damage return before wrecking it.
  if (auto* things = wanted->GetComponent<CarScriptThings>()) things->Destroyed = false;
}

void CarScriptThings::ReplaceControllerCarWithDummyCar(VehicleIdentifierScript* which) {
  CarScriptThings* dummy = VehicleOf(which);
  EpisodeDataSpawner* level = EpisodeDataSpawner::Instance.get();
  if (!dummy || !dummy->IsDummyCar || !level) return;
  which->gameObject()->SetActive(true);
  if (GameObject* jeep = level->JeepCarController.get()) jeep->SetActive(false);
  if (GameObject* truck = level->MonsterTruckCarController.get()) truck->SetActive(false);
}

void CarScriptThings::Damage(float damage) {
  // From 100 health, a hit of 60 leaves 40 and starts the smoke; a second leaves -20 and wrecks
  // the vehicle. Destroyed keeps further hits from wrecking it twice.
  Health -= damage;
  if (Health <= 50.0f)
    if (GameObject* smoke = _Smoke.get()) smoke->SetActive(true);
  if (Health > 0.0f || Destroyed) return;
  // Only the vehicle being driven puts its driver out: a parked one blowing up elsewhere
  // must not throw the player out of another.
  ControlSwitcher* switcher = ControlSwitcher::instance.get();
  // The player is parented to the vehicle while driving, so getting out has to come before the
  // vehicle is switched off.
  if (switcher && instance.get() == this) switcher->OutFromCar();
  GameObject* wreck = destroyedVehicle.get();
  // Detached first, a wreck that sits under this object is not hidden along with it.
  if (wreck) wreck->transform()->SetParent(nullptr);
  gameObject()->SetActive(false);
  if (wreck) wreck->SetActive(true);
  Destroyed = true;
}
