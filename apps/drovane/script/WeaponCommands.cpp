// The player's drawn weapon fired by a script: aimed straight at a target and fired through the
// weapon's own shot, so ammunition, player credit, headshots, streaks and drops all follow.
#include "apps/drovane/script/Command.h"
#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "game/session/GameManagerScript.h"
#include "game/weapons/genericShooter.h"
#include "game/weapons/raycastfire.h"

namespace drovane::script {
namespace {

// How long a shot may wait for the weapon to be ready (drawn, reloaded, at rest).
constexpr float kReadySeconds = 5.0f;

// The part of the target a shot aims at: for a headshot the part tagged "Headshot", else the
// object's own collider, else its first "HitBox" part, else any collider below it.
engine::Collider* AimPart(engine::GameObject* target, bool head) {
  const auto parts = target->GetComponentsInChildren<engine::Collider>();
  for (engine::Collider* c : parts)
    if (c->gameObject()->tag == "Headshot") return c;
  if (head) return nullptr;
  if (auto* own = target->GetComponent<engine::Collider>()) return own;
  for (engine::Collider* c : parts)
    if (c->gameObject()->tag == "HitBox") return c;
  return parts.empty() ? nullptr : parts.front();
}

genericShooter* DrawnFirearm(std::string& error) {
  GameManagerScript* session = GameManagerScript::Instance.get();
  if (!session || !session->player) return error = "no mission player", nullptr;
  for (genericShooter* s : session->player->GetComponentsInChildren<genericShooter>())
    if (s->isActiveAndEnabled()) return s;
  return error = "the player holds no firearm", nullptr;
}

bool Shoot(Context& c, const Words& w, std::string& error, bool head) {
  engine::GameObject* target = ActiveObject(w[1], error);
  if (!target) return false;
  genericShooter* gun = DrawnFirearm(error);
  if (!gun) return false;
  raycastfire* firer = gun->weaponfirer ? gun->weaponfirer.get() : raycastfire::PlayerShot.get();
  if (!firer) return error = "the firearm has no shot", false;
  const engine::Ref<genericShooter> gunRef(gun);
  const engine::Ref<raycastfire> firerRef(firer);
  const engine::Ref<engine::GameObject> targetRef(target);
  // The weapon's own aim and spread come back after the shot.
  const engine::Quaternion aim = firer->transform()->localRotation();
  const float spread = firer->inaccuracy;
  bool fired = false;
  const bool ready = RunUntil(c, kReadySeconds, [&] {
    if (!gunRef || !firerRef || !targetRef) return true;
    if (!gun->canfire || gun->isreloading) return false;
    engine::Collider* part = AimPart(target, head);
    if (!part) return true;
    firer->transform()->SetRotation(
        engine::Quat::LookRotation(part->bounds().center - firer->transform()->position()));
    firer->inaccuracy = 0.0f;
    const int before = gun->currentammo;
    gun->fire();
    fired = gun->currentammo != before;
    firer->transform()->SetLocalRotation(aim);
    firer->inaccuracy = spread;
    return fired;
  });
  if (!targetRef) return true;  // the hit destroyed it
  if (!gunRef || !firerRef) return error = "the weapon went away", false;
  if (!AimPart(target, head))
    return error = "'" + w[1] + "' has no " + (head ? "head" : "collider") + " to aim at", false;
  if (!ready || !fired) return error = "the weapon did not fire (empty, or not ready)", false;
  return true;
}

const Command kCommands[] = {
    {"shoot", "PATH",
     "aim the drawn firearm straight at the object at PATH and fire one round through the "
     "weapon's own shot (its ammunition, the player's credit, streaks and drops follow); waits "
     "up to 5 s for the weapon to be ready",
     [](Context& c, const Words& w, std::string& error) { return Shoot(c, w, error, false); }},
    {"headshot", "PATH", "as `shoot`, at the head of the soldier at PATH",
     [](Context& c, const Words& w, std::string& error) { return Shoot(c, w, error, true); }},
    {"invincible", "on|off", "the mission's player takes no damage (or takes it again)",
     [](Context&, const Words& w, std::string& error) {
       if (!OnOff(w, error)) return false;
       GameManagerScript* session = GameManagerScript::Instance.get();
       if (!session) return error = "no mission (load a gameplay scene)", false;
       session->isInvincible = w[1] == "on";
       return true;
     }},
};

}  // namespace

std::span<const Command> WeaponCommands() {
  return kCommands;
}

}  // namespace drovane::script
