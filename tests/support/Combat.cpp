/*
 * Kills soldiers for the tests with real rounds from a raycastfire. KillSoldier repeats
 * ShootSoldier, which fires one round from close by, until the soldier is dead or ten tries are
 * spent. When a round leaves a slow-motion bullet in flight, FollowSlowMotionBullet ticks the
 * runtime until it is gone, before the soldier's state is read again.
 */
#include "tests/support/Combat.h"

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/weapons/raycastfire.h"
#include "game/weapons/slowmobullet.h"
#include "platform/tactical_ai/Soldier.h"

using namespace engine;

namespace gametest {

std::vector<tactical_ai::Soldier*> LivingSoldiers() {
  std::vector<tactical_ai::Soldier*> out;
  for (auto* s : Object::FindObjectsOfType<tactical_ai::Soldier>())
    if (s->state() != tactical_ai::SoldierState::Dead) out.push_back(s);
  return out;
}

bool ShootSoldier(raycastfire* shot, tactical_ai::Soldier* s, float damage, const char* part) {
  Transform* aimed = s ? s->transform()->Find(part) : nullptr;
  if (!shot || !aimed) return false;
  const Vector3 target = aimed->position();
  Transform* t = shot->transform();
  const Vector3 keepPos = t->localPosition();
  const Quaternion keepRot = t->localRotation();
  bool fired = false;
  // Right, left, front, then back: the first side whose ray meets the aimed part itself is used,
  // so a wall or another collider in between rules that side out.
  for (Vector3 side : {s->transform()->right(), -s->transform()->right(), s->transform()->forward(),
                       -s->transform()->forward()}) {
    const Vector3 from = target + side * 2.5f;
    RaycastHit hit;
    if (!Physics::Raycast(from, target - from, hit, 3.0f, shot->mask) ||
        hit.collider->transform() != aimed)
      continue;
    t->SetPositionAndRotation(from, Quat::LookRotation(target - from));
    shot->inaccuracy = 0.0f;
    shot->projectilecount = 1;
    shot->damage = damage;
    shot->fire();
    fired = true;
    break;
  }
  // Only the pose is put back, even when no side was clear; inaccuracy, projectilecount and damage
  // keep the values set above.
  t->SetLocalPosition(keepPos);
  t->SetLocalRotation(keepRot);
  return fired;
}

bool KillSoldier(raycastfire* shot, tactical_ai::Soldier* s) {
  // Held by reference: the flight may outlast the soldier's object.
  const Ref<tactical_ai::Soldier> soldier(s);
  auto dead = [&] { return !soldier || soldier->state() == tactical_ai::SoldierState::Dead; };
  for (int i = 0; i < 10 && !dead(); ++i) {
    ShootSoldier(shot, soldier.get(), 400.0f);
    if (slowmobullet::lstbult && !FollowSlowMotionBullet()) return false;
  }
  return dead();
}

bool FollowSlowMotionBullet(float realSeconds) {
  Runtime& rt = Runtime::Current();
  const float frame = rt.options().manualFrameSeconds;
  // The limit adds up frame lengths, so manualFrameSeconds must be above zero for it to be
  // reached.
  for (float t = 0.0f; slowmobullet::lstbult && t < realSeconds; t += frame)
    rt.Tick(frame);
  return !slowmobullet::lstbult;
}

}  // namespace gametest
