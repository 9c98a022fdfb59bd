/*
 * Sets off a single blast, from Start or from an earlier direct call to Explode; exploded_ turns
 * later calls away. Colliders in the radius are gathered first and then handled one by one:
 * attached bodies are pushed, and objects on the enemy layer are also sent damage.
 */
#include "game/session/explosionForce.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/frontend/SoundManagerScript.h"

using namespace engine;

void explosionForce::Start() {
  Explode();
}

void explosionForce::Explode() {
  if (exploded_) return;
  exploded_ = true;
  transform()->SetRotation(Quat::Euler(myrotation));
  // This only schedules the removal: the rest of the blast still runs, and the object stays for
  // waitTime seconds.
  Object::Destroy(gameObject(), waitTime);
  PlaySound();

  const Vector3 centre = transform()->position();
  // Receivers of "Damage" may remove what they sit on: hold the colliders weakly.
  std::vector<Ref<Collider>> inside;
  for (Collider* c : Physics::OverlapSphere(centre, radius))
    inside.emplace_back(c);
  for (const Ref<Collider>& ref : inside) {
    Collider* c = ref.get();
    if (!c || c->destroyPending()) continue;
    if (Rigidbody* body = c->attachedRigidbody())
      body->AddExplosionForce(power, centre, radius, kUpwardsModifier);
    GameObject* go = c->gameObject();
    if (go->layer != kEnemyLayer) continue;
    // The attacker is sent before the damage, so a receiver can know who hit it by the time it
    // loses health.
    if (attackerID >= 0) go->SendMessageUpwards("SetHitBy", attackerID);
    go->SendMessageUpwards("Damage", damage);
  }
}

void explosionForce::PlaySound() {
  if (explodeSounds.empty()) return;
  if (explodeSounds.size() < 2) {
    // One clip cannot be kept from repeating: play it anyway.
    Log::Warning("explosion '", name(), "' has a single sound; it repeats every time");
  }
  std::size_t pick = 0;
  if (explodeSounds.size() >= 2) {
    // Drawing from 1 leaves out element 0, and the swap then moves the chosen clip there to be
    // played. With four clips, pick is 1, 2 or 3.
    pick = static_cast<std::size_t>(Random::Range(1, static_cast<int>(explodeSounds.size())));
    std::swap(explodeSounds[0], explodeSounds[pick]);
  }
  auto* sound = SoundManagerScript::Instance.get();
  AudioSource* source = myaudio.get();
  if (!source || (sound && !sound->isSound)) return;
  // The pitch varies between 0.9 and 1.0; a random value of 0.5 gives 0.95.
  source->pitch = 0.9f + Random::value() * 0.1f;
  source->PlayOneShot(explodeSounds[0]);
}
