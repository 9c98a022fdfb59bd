/*
 * Moves a projectile by casting a ray along each frame's step, so a fast round does not skip over
 * a collider between two positions. Awake takes the first step and starts the lifetime clock;
 * Update repeats the step until a hit disables the component. Impact then delivers the damage and
 * the effect, and a frame later pushes the struck body.
 */
#include "game/ai/drovane/BulletsScript.h"
#include "engine/physics/Collider.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace DrovaneAI {

using namespace engine;

void BulletsScript::Awake() {
  self_ = transform();
  // Set before Move, because the first step can already hit something and send this data.
  data.damage = damage;
  Move();
  StartCoroutine(Lifetime());
}

void BulletsScript::Move() {
  Transform* self = self_.get();
  if (!self) return;
  // At speed 1000 and a frame of 0.02 s the ray is 20 units long.
  const float step = speed * Time::deltaTime();
  RaycastHit hit;
  if (Physics::Raycast(self->position(), self->forward(), hit, step, layerMask)) {
    self->SetPosition(hit.point);
    StartCoroutine(Impact(hit));
  } else {
    self->SetPosition(self->position() + self->forward() * step);
  }
  if (Transform* target = homing_.get()) {
    self->SetRotation(Quat::Slerp(self->rotation(),
                                  Quat::LookRotation(target->position() - self->position()),
                                  homingTrackingSpeed * Time::deltaTime()));
    // Both sides are squared, which spares a root: a distance of 0.5 is compared as 0.25.
    if (Vec3::SqrMagnitude(target->position() - self->position()) < detonateDistSqr_) {
      if (hitEffect) Instantiate(hitEffect, self->position(), self->rotation());
      Object::Destroy(gameObject());
    }
  }
}

void BulletsScript::SetAsHoming(Transform* target) {
  homing_ = target;
  SetDistToDetonate(minDistToDetonate);
}

Routine BulletsScript::Impact(RaycastHit hit) {
  Ref<Collider> collider = hit.collider;
  GameObject* struck = collider ? collider->gameObject() : nullptr;
  const bool damageable = struck && struck->tag == hitEffectTag;
  if (damageable)
    struck->SendMessage(damageMethodName, data, SendMessageOptions::DontRequireReceiver);
  if (damageable && hitEffect) {
    if (GameObject* fx = Instantiate(hitEffect, hit.point, transform()->rotation()))
      Object::Destroy(fx, hitEffectDestroyTime);
  } else if (!damageable && missEffect) {
    // A hair in front of the surface, so the mark is not buried in it.
    if (GameObject* fx =
            Instantiate(missEffect, hit.point + hit.normal * 0.01f, Quat::LookRotation(hit.normal)))
      Object::Destroy(fx, missEffectDestroyTime);
  }
  // Stops Update, so the round neither moves nor hits again while it waits to be destroyed.
  enabled = false;
  co_await NextFrame{};
  // Read again after the wait, since the damage may have destroyed the struck object meanwhile.
  if (Collider* c = collider.get())
    if (Rigidbody* body = c->attachedRigidbody())
      body->AddForce(transform()->forward() * bulletForce, ForceMode::Impulse);  // no spin
  Object::Destroy(gameObject(), timeToDestroyAfterHitting);
}

Routine BulletsScript::Lifetime() {
  co_await WaitForSeconds{maxLifeTime};
  if (homing_ && hitEffect)
    Instantiate(hitEffect, transform()->position(), transform()->rotation());
  Object::Destroy(gameObject());
}

}  // namespace DrovaneAI
