// The autopilot's kit, used from the HUD as a person would: the first-aid kit when hurt and out
// of fire, a grenade at soldiers bunched up, the pickups in plain sight, the knife once the
// rounds are gone.
#include <cmath>
#include <string>

#include "apps/autopilot/Autopilot.h"
#include "apps/autopilot/AutopilotHelpers.h"
#include "content/SupplyPickup.h"
#include "content/prefabs/Weapons.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/session/GameManagerScript.h"
#include "game/weapons/weaponselector.h"

using namespace engine;

namespace drovane {
using namespace pilot;

bool Autopilot::KitReady(std::string_view path) {
  GameObject* go = Screen(path);
  if (!go || !go->activeInHierarchy()) return false;
  auto* b = go->GetComponent<Button>();
  Transform* count = go->transform()->Find("Count");
  auto* text = count ? count->GetComponent<Text>() : nullptr;
  return b && b->interactable && text && !text->text.empty() && text->text != "0" &&
         text->text[0] != '-';
}

bool Autopilot::KnifeDrawn() const {
  GameObject* player = GameManagerScript::Instance->player.get();
  auto* inventory = player ? player->GetComponent<weaponselector>() : nullptr;
  GameObject* blade = inventory ? inventory->WeaponAt(content::kKnifeIndex) : nullptr;
  return blade && blade->activeInHierarchy();
}

bool Autopilot::UseKit(float now, float health, bool inSight) {
  // Hurt, nobody in sight and no round in the last moment: time for the kit. Badly hurt, at
  // once: nothing gets through while it works.
  const bool quiet = !inSight && now - hurtAt_ >= 1.5f;
  const bool emergency = health < options_.lowHealthFraction;
  if (health > 0.6f || (!quiet && !emergency) ||
      !KitReady("TouchControls/ShootingControls/BtnHealthKit")) {
    kit_.wantedAt = -100.0f;
    return false;
  }
  // The finger comes off the trigger first: the gun only takes the injection between shots.
  if (kit_.wantedAt < 0.0f) kit_.wantedAt = now;
  if (now - kit_.wantedAt < 0.25f || now - kit_.triedAt < 0.5f) return true;
  kit_.triedAt = now;
  if (!Tap("TouchControls/ShootingControls/BtnHealthKit")) return true;
  Note("first-aid kit at " + std::to_string(static_cast<int>(health * 100)) + "% health");
  return true;
}

bool Autopilot::ThrowAtGroup(InputState& input, Transform* eye, float now, float dt) {
  if (kit_.throwing) {
    // Hold the arc until the button goes down, then let the throw take its time.
    float yawError = 0.0f, pitchError = 0.0f;
    Steer(input, eye, kit_.throwAt, dt, yawError, pitchError);
    Move(input, eye, Vec3::zero);
    input.SetButton(InputNames::Fire1, false);
    if (kit_.grenadeAt >= kit_.throwStarted) {
      // Tapped: the grenade leaves the hand at the end of the throw, along the look then.
      if (now - kit_.grenadeAt > 0.9f) kit_.throwing = false;
      return true;
    }
    if (std::fabs(yawError) < 4.0f && std::fabs(pitchError) < 4.0f &&
        Tap("TouchControls/ShootingControls/BtnGrenade")) {
      kit_.grenadeAt = now;
      Note("grenade thrown");
      return true;
    }
    if (now - kit_.throwStarted > 2.0f) kit_.throwing = false;
    return true;
  }
  if (now - kit_.grenadeAt < 4.0f || KnifeDrawn() ||
      !KitReady("TouchControls/ShootingControls/BtnGrenade"))
    return false;
  // Two or more soldiers close together, at a throwing distance.
  const Vector3 at = GameManagerScript::Instance->player->transform()->position();
  for (const Sighting& s : seen_) {
    const float d = FlatDistance(at, s.body);
    if (d < 7.0f || d > 14.0f) continue;
    int near = 0;
    Vector3 centre(0, 0, 0);
    for (const Sighting& o : seen_)
      if (FlatDistance(o.body, s.body) < 5.0f) {
        ++near;
        centre += o.body;
      }
    if (near < 2) continue;
    centre = centre / static_cast<float>(near);
    // The grenade leaves with the look: lob it higher the further it has to go.
    const float range = FlatDistance(at, centre);
    const float lift = std::tan((4.0f + (range - 7.0f) * 2.0f) * Mathf::Deg2Rad) * range;
    kit_.throwAt = Vector3(centre.x, eye->position().y + lift, centre.z);
    kit_.throwing = true;
    kit_.throwStarted = now;
    Note("grenade at " + std::to_string(near) + " soldiers " +
         std::to_string(static_cast<int>(range)) + " m off");
    return true;
  }
  return false;
}

namespace {
// Anything in sight is at most 30 m off: a walk of this long is going nowhere.
constexpr float kPickupWalkLimit = 20.0f;
}  // namespace

bool Autopilot::GoForPickup(InputState& input, Transform* eye, float dt) {
  GameObject* player = GameManagerScript::Instance->player.get();
  const Vector3 at = player->transform()->position();
  // What lies about in plain sight, nearest first.
  const Transform* self = player->transform();
  auto visible = [&](const Vector3& p) {
    const Vector3 from = eye->position();
    const Vector3 to = p + Vec3::up * 0.3f - from;
    const float d = Vec3::Magnitude(to);
    if (d > 30.0f || d < 0.01f) return false;
    if (Vec3::Dot(to / d, eye->forward()) <
        std::cos(options_.viewHalfAngleDegrees * Mathf::Deg2Rad))
      return false;
    RaycastHit hit;
    return !FirstHit(from, to / d, d - 0.2f, self, hit);
  };
  const GameObject* best = nullptr;
  float bestDistance = 1e9f;
  auto consider = [&](const GameObject* go) {
    if (!go || !go->activeInHierarchy()) return;
    for (const Ref<GameObject>& skipped : kit_.pickupsGivenUp)
      if (skipped.get() == go) return;
    const Vector3 p = go->transform()->position();
    const float d = FlatDistance(at, p);
    if (d < bestDistance && visible(p)) {
      best = go;
      bestDistance = d;
    }
  };
  // A weapon behind a video (its own display shows) is not worth the walk.
  if (GameObject* drop = GameManagerScript::Instance->weaponPickUp.get()) {
    Transform* video = drop->transform()->Find("VideoWeapon");
    if (!video || !video->gameObject()->activeSelf()) consider(drop);
  }
  for (content::SupplyPickup* supply : content::SupplyPickup::Live())
    if (!supply->gameObject()->destroyPending()) consider(supply->gameObject());
  if (!best) return false;
  if (best != kit_.pickupNoted.get()) {
    kit_.pickupNoted = const_cast<GameObject*>(best);
    kit_.pickupWalk = 0.0f;
    Note("going for " + best->name);
  } else if ((kit_.pickupWalk += dt) > kPickupWalkLimit) {
    kit_.pickupsGivenUp.emplace_back(const_cast<GameObject*>(best));
    kit_.pickupNoted = nullptr;
    Note("giving up on " + best->name);
    return false;
  }
  const Vector3 goal = best->transform()->position();
  SetCrouch(input, false);
  WalkTo(input, eye, goal, dt, 0.3f);
  float yawError = 0.0f, pitchError = 0.0f;
  Steer(input, eye, goal + Vec3::up * 0.5f, dt, yawError, pitchError);
  input.SetButton(InputNames::Fire1, false);
  return true;
}

}  // namespace drovane
