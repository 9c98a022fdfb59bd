/*
 * Moves the rocket by hand: each Update adds the drop to its velocity, tests the path of this
 * frame with a ray, then either explodes at the hit or advances and turns along the path.
 */
#include "game/weapons/RocketProjectile.h"

#include "engine/physics/Physics.h"
#include "game/session/explosionForce.h"

using namespace engine;

void RocketProjectile::Start() {
  velocity_ = transform()->forward() * speed;
}

void RocketProjectile::Update() {
  if (done_) return;
  const float dt = Time::deltaTime();
  age_ += dt;
  velocity_.y -= drop * dt;
  Transform* t = transform();
  const Vector3 step = velocity_ * dt;
  RaycastHit hit;
  // At 60 m/s and a 0.02 s frame the ray is 1.2 m, just the distance about to be covered.
  const float length = Vec3::Magnitude(step);
  if (length > 0.0f &&
      Physics::Raycast(t->position(), step, hit, length, mask, QueryTriggerInteraction::Ignore)) {
    // Backed off 0.1 along the path, so the blast starts in front of the surface.
    Explode(hit.point - Vec3::Normalize(step) * 0.1f);
    return;
  }
  t->SetPosition(t->position() + step);
  if (length > 0.0f) t->SetRotation(Quat::LookRotation(step));
  if (age_ >= lifetime) Explode(t->position());
}

void RocketProjectile::Explode(const Vector3& at) {
  done_ = true;
  if (explosion)
    if (GameObject* blast = Instantiate(explosion, at, Quat::identity))
      if (auto* e = blast->GetComponent<explosionForce>()) e->attackerID = attackerID;
  Object::Destroy(gameObject());
}
