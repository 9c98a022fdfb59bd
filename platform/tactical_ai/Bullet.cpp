/*
 * Flies a bullet forward by casting a ray over each frame's step, so thin colliders aren't skipped
 * at high speed. The first hit, or the end of `lifeTime`, sets `hit_` and destroys the object;
 * `hit_` keeps later updates from acting again. `Impact` passes the damage on by message.
 */
#include "platform/tactical_ai/Bullet.h"

#include "engine/physics/Collider.h"
#include "platform/tactical_ai/HitDirectionIndicator.h"

using namespace engine;

namespace tactical_ai {

void Bullet::OnEnable() {
  live_.Add(this);
}

void Bullet::OnDisable() {
  live_.Remove(this);
}

void Bullet::Start() {
  born_ = Time::time();
  if (speed <= 0.0f) {
    Log::Warning("tactical_ai: bullet speed ", speed, " is no speed; using 90");
    speed = 90.0f;
  }
}

bool Bullet::IsPlayer(GameObject* go) {
  return go && go->transform()->root()->gameObject()->CompareTag("Player");
}

void Bullet::Update() {
  if (hit_) return;
  if (Time::time() - born_ > lifeTime) {
    Object::Destroy(gameObject());
    hit_ = true;
    return;
  }
  Transform* t = transform();
  const Vector3 from = t->position();
  const Vector3 dir = t->forward();
  const float step = speed * Time::deltaTime();
  if (step <= 0.0f) return;
  Transform* own = shooter.get();
  if (RaycastHit h;
      Physics::RaycastIgnoring(from, dir, h, step, own, mask, QueryTriggerInteraction::Ignore)) {
    hit_ = true;
    // Moved before `Impact`, which hands this position to the hit indicator.
    t->SetPosition(h.point);
    Impact(h);
    Object::Destroy(gameObject());
    return;
  }
  t->SetPosition(from + dir * step);
}

void Bullet::Impact(const RaycastHit& hit) {
  GameObject* target = hit.collider->gameObject();
  // A friendly target takes no damage, yet the bullet is still used up.
  if (target->CompareTag(friendlyTag)) return;
  if (IsPlayer(target) && model)
    HitDirectionIndicator::RegisterShot(target, transform()->position());
  target->SendMessage(damageMethodName, damage);
}

}  // namespace tactical_ai
