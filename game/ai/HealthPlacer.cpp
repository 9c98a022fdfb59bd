/*
 * Prepares a soldier's model for hits and ragdoll. OnEnable links the first child's Animator to
 * the health and soldier components, then PlaceBones marks each bone that has a Rigidbody as a hit
 * box and refills the health's body and collider lists.
 */
#include "game/ai/HealthPlacer.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/SoldierHealth.h"
#include "game/ai/SoldierHitBox.h"
#include "platform/tactical_ai/Soldier.h"

using namespace engine;

void HealthPlacer::OnEnable() {
  auto* health = GetComponent<SoldierHealth>();
  if (!health) {
    Log::Warning("soldier: HealthPlacer on ", name(), " finds no health component");
    return;
  }
  if (transform()->childCount() > 0) {
    GameObject* model = transform()->GetChild(0)->gameObject();
    auto* animator = model->GetComponent<Animator>();
    health->animator = animator;
    if (auto* soldier = GetComponent<tactical_ai::Soldier>()) soldier->animator = animator;
    Log::Info("soldier: Done");
  }
  PlaceBones();
}

void HealthPlacer::Update() {
  if (Input::GetKeyDown(KeyCode::Space)) PlaceBones();
}

void HealthPlacer::PlaceBones() {
  auto* health = GetComponent<SoldierHealth>();
  if (!health) return;
  // Emptying both lists first lets the pass run again, from OnEnable or the Space key, without
  // duplicate entries.
  health->rigidbodies.clear();
  health->colliders.clear();
  for (Rigidbody* rb : gameObject()->GetComponentsInChildren<Rigidbody>(true)) {
    rb->isKinematic = true;
    GameObject* bone = rb->gameObject();
    auto* box = bone->GetComponent<tactical_ai::HitBox>();
    // An existing hit box of any kind is kept; only a bone without one gets a SoldierHitBox.
    if (!box) box = bone->AddComponent<SoldierHitBox>();
    box->health = health;
    bone->tag = Tag;
    Log::Info("soldier: Complete:", bone->name);
    health->rigidbodies.push_back(rb);
  }
  for (Collider* c : gameObject()->GetComponentsInChildren<Collider>(true))
    health->colliders.push_back(c);
}
