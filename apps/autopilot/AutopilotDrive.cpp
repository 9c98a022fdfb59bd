// A level that marks a place to bring a vehicle to (a HUD marker tagged "DriveTo"): walk up to
// the nearest parked vehicle, sit in, steer for the marker, stop there and get out; then the
// on-foot game goes on. A drive that gets nowhere is given up on foot.
#include <algorithm>
#include <cmath>

#include "apps/autopilot/Autopilot.h"
#include "engine/render/Camera.h"
#include "game/session/GameManagerScript.h"
#include "game/setpieces/CarScriptThings.h"
#include "game/setpieces/ControlSwitcher.h"
#include "platform/hud_markers/HudNavigation.h"
#include "platform/vehicle/CarController.h"

using namespace engine;

namespace drovane {

namespace {
constexpr const char* kDriveToTag = "DriveTo";
constexpr float kArrive = 3.0f;          // metres from the marker: stop here
constexpr float kGiveUpSeconds = 60.0f;  // walking up and driving together
constexpr float kStepAwaySeconds = 1.2f;
constexpr float kSettleSeconds = 0.6f + kStepAwaySeconds;
constexpr const char* kSitButton = "GameplayCanvas/CarSit";
constexpr const char* kGetOutButton = "GameplayCanvas/CarControls/GetOut";

float FlatGap(const Vector3& a, const Vector3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

Transform* DriveMarker() {
  for (hud_markers::HudNavigationElement* e : hud_markers::HudNavigationSystem::Elements())
    if (e->gameObject()->tag == kDriveToTag && e->isActiveAndEnabled()) return e->transform();
  return nullptr;
}
}  // namespace

bool Autopilot::DriveToMarker(InputState& input, float dt) {
  GameManagerScript* session = GameManagerScript::Instance.get();
  ControlSwitcher* switcher = ControlSwitcher::instance.get();
  if (!session || !switcher) return false;
  CarDrive& d = carDrive_;
  if (d.session.get() != session) {
    d = CarDrive{};
    d.session = session;
  }
  GameObject* player = session->player.get();
  const bool driving = switcher->isCarControllerOn;
  Transform* marker = DriveMarker();
  if (d.done && d.settle > 0.0f) {
    // Out on foot the view swings back to the look held before the drive: stand still until
    // it has, then step clear of the vehicle, which no walking route knows of, and pick the
    // look up from there.
    d.settle -= dt;
    input.ReleaseAll();
    Camera* cam = session->PlayerFpsCam.get();
    if (d.settle < kStepAwaySeconds && player && cam) {
      hand_.known = false;
      Move(input, cam->transform(), player->transform()->position() - d.leftAt);
    }
    return true;
  }
  if (d.done || (!marker && !driving)) return false;
  if (!driving && (!player || !player->activeInHierarchy())) return false;
  d.clock += dt;
  if (d.clock > kGiveUpSeconds || !marker) {
    // Nowhere to go or no way there: out, and on with the mission on foot.
    input.SetAxis(InputNames::Vertical, 0.0f);
    input.SetAxis(InputNames::Horizontal, 0.0f);
    if (!driving || Tap(kGetOutButton)) {
      d.done = true;
      d.settle = driving ? kSettleSeconds : 0.0f;
      if (CarScriptThings* car = CarScriptThings::instance.get())
        d.leftAt = car->transform()->position();
      Note("drive given up");
    }
    return driving;
  }

  if (!driving) {
    // On foot: to the nearest parked vehicle, and in once the sit-in button shows.
    if (Tap(kSitButton)) {
      Note("sit in");
      return true;
    }
    Camera* cam = session->PlayerFpsCam.get();
    if (!cam) return false;
    CarScriptThings* nearest = nullptr;
    float best = 1e9f;
    const Vector3 at = player->transform()->position();
    for (const Ref<Component>& held : d.parked) {
      auto* car = static_cast<CarScriptThings*>(held.get());
      if (!car || !car->isActiveAndEnabled()) continue;
      const float away = FlatGap(car->transform()->position(), at);
      if (away < best) best = away, nearest = car;
    }
    if (d.parked.empty()) {
      // Once a level: the vehicles the player can see parked.
      for (CarScriptThings* car : Object::FindObjectsOfType<CarScriptThings>())
        if (car->IsDummyCar) d.parked.push_back(car);
      if (d.parked.empty()) d.done = true;
      return false;
    }
    if (!nearest) return false;
    for (const char* axis : {InputNames::MouseX, InputNames::MouseY})
      input.SetAxis(axis, 0.0f);
    WalkTo(input, cam->transform(), nearest->transform()->position(), dt, 2.0f);
    return true;
  }

  // At the wheel: the car's own frame says where the marker lies.
  CarScriptThings* car = CarScriptThings::instance.get();
  auto* controller = car ? car->GetComponent<vehicle::CarController>() : nullptr;
  if (!controller) return true;
  Transform* body = car->transform();
  const Vector3 to = marker->position() - body->position();
  const float gap = std::hypot(to.x, to.z);
  const Vector3 f = body->forward();
  const float ahead = f.x * to.x + f.z * to.z;
  const float side = f.z * to.x - f.x * to.z;  // right of the bonnet is positive
  const float bearing = std::atan2(side, ahead) * 57.2958f;
  if (gap < kArrive) {
    // Brake against the roll, then out at the exit point once stopped.
    input.SetAxis(InputNames::Horizontal, 0.0f);
    input.SetAxis(InputNames::Vertical, controller->speed > 2.0f ? -1.0f : 0.0f);
    if (controller->speed <= 2.0f && Tap(kGetOutButton)) {
      d.done = true;
      d.settle = kSettleSeconds;
      d.leftAt = body->position();
      Note("out at the marker");
    }
    return true;
  }
  // Stuck against something: back off a little, turning the other way.
  if (controller->speed < 1.0f && d.throttle > 0.0f) {
    d.stuck += dt;
  } else if (controller->speed >= 3.0f) {
    d.stuck = 0.0f;
  }
  if (d.stuck > 1.5f) {
    d.reverse = 1.5f;
    d.stuck = 0.0f;
  }
  float steer = std::clamp(bearing / 35.0f, -1.0f, 1.0f);
  if (d.reverse > 0.0f) {
    d.reverse -= dt;
    d.throttle = -1.0f;
    steer = -steer;
  } else {
    // Slow into tight turns and near the marker.
    const float wanted = std::abs(bearing) > 60.0f ? 10.0f : gap < 15.0f ? 15.0f : 35.0f;
    d.throttle = controller->speed < wanted ? 1.0f : 0.0f;
  }
  input.SetAxis(InputNames::Vertical, d.throttle);
  input.SetAxis(InputNames::Horizontal, steer);
  return true;
}

}  // namespace drovane
