/*
 * Builds the blast templates and the objects that set them off. ExplosionPrefab is the shared
 * piece: the grenade, the mine, the barrel and the remote charge each call it with their own
 * radius and damage and hand the result to the script that triggers it. The grenade comes back as
 * a template, while the mine, barrel and charge are made at once under a given parent.
 */
#include "content/prefabs/Explosives.h"

#include <string>

#include "content/Builders.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/session/HitEffect.h"
#include "game/session/explosionForce.h"
#include "game/weapons/GrenadeFuse.h"
#include "game/weapons/LandMineHandler.h"
#include "game/weapons/RemoteBomb.h"

using namespace engine;

namespace content {
namespace {

// Blasts, fireballs and thrown grenades go on this layer, so default raycasts pass through them.
constexpr int kIgnoreRaycast = 2;

// Adds looks without any collider; a caller that needs to be hit or stepped on adds its own.
MeshRenderer* Shape(GameObject* go, PrimitiveType mesh, const Vector3& size, const Color& color) {
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->size = size;
  r->material.color = color;
  return r;
}

}  // namespace

// The builder captures its arguments by value because it is kept inside the returned Prefab and
// can run after the caller's name string is gone.
Prefab ExplosionPrefab(const std::string& name, float radius, float damage) {
  return Prefab(name, [name, radius, damage] {
    GameObject* go = GameObject::Create(name);
    go->layer = kIgnoreRaycast;
    auto* blast = go->AddComponent<explosionForce>();
    blast->radius = radius;
    blast->damage = damage;
    blast->waitTime = 3.0f;
    auto* source = go->AddComponent<AudioSource>();
    source->playOnAwake = false;
    blast->myaudio = source;
    for (int i = 1; i <= 3; ++i)
      blast->explodeSounds.push_back(AudioClip::Create("explosion_" + std::to_string(i), 1.5f));
    // Emission lasts 1 s and a puff lives 2 s, so the last puff is gone at 3 s, the same figure as
    // waitTime.
    auto* smoke = go->AddComponent<ParticleSystem>();
    smoke->loop = false;
    smoke->duration = 1.0f;
    smoke->startLifetime = 2.0f;
    smoke->startSpeed = 3.0f;
    smoke->startSize = 0.8f;
    smoke->startColor = Color(0.3f, 0.3f, 0.3f, 0.8f);
    smoke->emissionRate = 60.0f;
    // The fireball goes first, the smoke after it.
    GameObject* fireball = MakeObject("Fireball", go->transform());
    fireball->layer = kIgnoreRaycast;
    // The size follows the radius: the default 5 gives a ball of 3, the barrel's 6 gives 3.6.
    Shape(fireball, PrimitiveType::Sphere, Vector3(radius * 0.6f), Color(1.0f, 0.55f, 0.1f, 0.8f));
    fireball->AddComponent<HitEffect>()->m_HitEffectLifeTime = 0.4f;
    return go;
  });
}

Prefab GrenadePrefab() {
  return Prefab("Grenade", [] {
    GameObject* go = GameObject::Create("Grenade");
    go->layer = kIgnoreRaycast;  // never in the way of the player's own shots
    go->AddComponent<SphereCollider>()->radius = 0.08f;
    auto* body = go->AddComponent<Rigidbody>();
    body->mass = 0.4f;
    // It rolls a little after it lands, not across the yard.
    body->drag = 1.0f;
    body->angularDrag = 5.0f;
    Shape(go, PrimitiveType::Sphere, {0.16f, 0.16f, 0.16f}, Color(0.25f, 0.3f, 0.2f));
    auto* fuse = go->AddComponent<GrenadeFuse>();
    fuse->fuseTime = 3.0f;
    // No radius or damage is passed, so the header's defaults apply: 5 and 150.
    fuse->explosion = ExplosionPrefab("GrenadeExplosion");
    return go;
  });
}

GameObject* MakeLandMine(const std::string& name, const Vector3& at, Transform* parent) {
  GameObject* go = MakeObject(name, parent);
  go->transform()->SetPosition(at);
  go->tag = "LandMine";
  // Flat enough to walk onto, tall enough for a round to strike.
  auto* plate = go->AddComponent<BoxCollider>();
  plate->size = {0.6f, 0.15f, 0.6f};
  // A trigger reports contact without blocking, so a foot can enter the plate.
  plate->isTrigger = true;
  Shape(go, PrimitiveType::Cylinder, {0.5f, 0.08f, 0.5f}, Color(0.3f, 0.32f, 0.25f));
  auto* mine = go->AddComponent<LandMineHandler>();
  // Under the player the mine hurts the player (80); a shot-off mine hurts what is near.
  mine->onCollisionExplosion = ExplosionPrefab(name + "_Blast", 3.0f, 150.0f);
  // Separate templates for the two ways to go off, named after the mine: "M1" gives "M1_Blast" and
  // "M1_ShotBlast".
  mine->landMineDestroyedExplosion = ExplosionPrefab(name + "_ShotBlast", 3.0f, 150.0f);
  return go;
}

// The box is 1.2 tall and raised by half of that, so `at` is the point on the ground under it.
GameObject* MakeExplosiveBarrel(const std::string& name, const Vector3& at, Transform* parent) {
  GameObject* go = MakeBox(name, at + Vector3(0, 0.6f, 0), {0.7f, 1.2f, 0.7f}, parent,
                           Color(0.75f, 0.15f, 0.1f));
  // Shots wear it down like a mine; it does not care who walks past.
  go->tag = "LandMine";
  // The collision blast is left unset here; the shot-off one alone is filled in.
  auto* barrel = go->AddComponent<LandMineHandler>();
  barrel->isDroneFireSFX = true;
  barrel->landMineDestroyedExplosion = ExplosionPrefab(name + "_Blast", 6.0f, 200.0f);
  return go;
}

// Adds no collider of its own, and its blast is the widest built here: radius 7, so a fireball of
// 4.2.
GameObject* MakeRemoteCharge(const std::string& name, const Vector3& at, Transform* parent) {
  GameObject* go = MakeObject(name, parent);
  go->transform()->SetPosition(at);
  Shape(go, PrimitiveType::Cube, {0.4f, 0.25f, 0.3f}, Color(0.2f, 0.25f, 0.15f));
  auto* bomb = go->AddComponent<RemoteBomb>();
  bomb->waitdetonate = 1.0f;
  bomb->explosion = ExplosionPrefab(name + "_Blast", 7.0f, 250.0f);
  return go;
}

}  // namespace content
