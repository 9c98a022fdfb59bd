/*
 * Gives each catalogue index its kind of gun. VariantOf is the single table from index to variant,
 * and it is read twice: AddFirearmFor adds the matching shooter component, then ConfigureVariant
 * fills in the fields that component has beyond the plain shooter. Between the two calls the
 * common fields have to be set, since some variants copy them. The rocket, its blast and the
 * slow-motion bullet are templates made once and shared.
 */
#include "content/prefabs/WeaponVariants.h"

#include "content/Builders.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/session/explosionForce.h"
#include "game/weapons/RPG.h"
#include "game/weapons/RocketProjectile.h"
#include "game/weapons/Thumper.h"
#include "game/weapons/akimboShooter.h"
#include "game/weapons/machinegun.h"
#include "game/weapons/minigun.h"
#include "game/weapons/revolver.h"
#include "game/weapons/shotgun.h"
#include "game/weapons/slowmobullet.h"
#include "game/weapons/sniper.h"

using namespace engine;

namespace content {
namespace {

// One value for each shooter class that AddFirearmFor can add. Plain is the base class and needs
// no extra set-up.
enum class Variant {
  Plain,
  Shotgun,
  Sniper,
  Revolver,
  Akimbo,
  Thumper,
  MachineGun,
  Minigun,
  Rocket
};

// Which catalogue index fights which way.
Variant VariantOf(int index) {
  // An index not listed here, negative ones included, is Plain: 17 is a Sniper, 5 a plain gun. A
  // new special weapon needs its case here before the other two switches can see it.
  switch (index) {
    case 2:
    case 15:
      return Variant::Shotgun;
    case 12:
    case 17:
    case 18:
    case 19:
      return Variant::Sniper;
    case 13:
      return Variant::Revolver;
    case 14:
      return Variant::Akimbo;
    case 16:
      return Variant::Thumper;
    case 20:
      return Variant::MachineGun;
    case 21:
      return Variant::Minigun;
    case 22:
      return Variant::Rocket;
    default:
      return Variant::Plain;
  }
}

// Makes a play-once clip, registers it if there is an Animation, and returns it for the gun's
// field. With a null `anim` the gun still gets its clip and length.
AnimationClip Clip(Animation* anim, const char* name, float length) {
  AnimationClip clip(name, length, WrapMode::Once);
  if (anim) anim->AddClip(clip);
  return clip;
}

const Color kBrass(0.8f, 0.65f, 0.2f);

// The static is built on the first call and copies are handed out after that. Sparks are emitted
// for 0.6 s and live 0.6 s, so the last is gone at 1.2 s, inside the waitTime of 2.
Prefab RocketBlast() {
  static const Prefab blast("RocketBlast", [] {
    GameObject* go = GameObject::Create("RocketBlast");
    auto* boom = go->AddComponent<explosionForce>();
    boom->radius = 6.0f;
    boom->power = 400.0f;
    boom->damage = 400.0f;
    boom->waitTime = 2.0f;
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.6f;
    ps->startLifetime = 0.6f;
    ps->startSpeed = 6.0f;
    ps->startSize = 0.6f;
    ps->startColor = Color(1.0f, 0.55f, 0.1f);
    ps->emissionRate = 120.0f;
    return go;
  });
  return blast;
}

// The rocket in flight, not the model seen on the tube. It carries the blast template with it, so
// the launcher needs to know nothing about the explosion.
Prefab Rocket() {
  static const Prefab rocket("Rocket", [] {
    GameObject* go = GameObject::Create("Rocket");
    go->layer = 2;  // never in the way of its own ray
    auto* flight = go->AddComponent<RocketProjectile>();
    flight->explosion = RocketBlast();
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = PrimitiveType::Cylinder;
    r->size = {0.1f, 0.1f, 0.5f};
    r->material.color = Color(0.3f, 0.35f, 0.25f);
    return go;
  });
  return rocket;
}

}  // namespace

// Adds exactly one shooter and returns it as the base type. The same index must be passed to
// ConfigureVariant later, because that is how the real type is recovered.
genericShooter* AddFirearmFor(int index, GameObject* weapon) {
  switch (VariantOf(index)) {
    case Variant::Shotgun:
      return weapon->AddComponent<shotgun>();
    case Variant::Sniper:
      return weapon->AddComponent<sniper>();
    case Variant::Revolver:
      return weapon->AddComponent<revolver>();
    case Variant::Akimbo:
      return weapon->AddComponent<akimboShooter>();
    case Variant::Thumper:
      return weapon->AddComponent<Thumper>();
    case Variant::MachineGun:
      return weapon->AddComponent<machinegun>();
    case Variant::Minigun:
      return weapon->AddComponent<minigun>();
    case Variant::Rocket:
      return weapon->AddComponent<RPG>();
    case Variant::Plain:
      break;
  }
  // Reached for Plain, and also for an enumerator that has no case above.
  return weapon->AddComponent<genericShooter>();
}

// Each case casts `gun` down without a check, so it must be the component AddFirearmFor added for
// this same index; another type would be undefined behaviour. Run it after the common fields are
// set: values assigned here, such as ammo and damage, replace the earlier ones, and the
// two-barrelled guns copy the muzzle fields.
void ConfigureVariant(int index, genericShooter* gun, Animation* anim) {
  Transform* t = gun->transform();
  // Prefix for sound names, so a weapon named "X" gets "X_pump" and its clips stay apart from
  // another gun's.
  const std::string n = gun->gameObject()->name;
  switch (VariantOf(index)) {
    case Variant::Plain:
      return;
    case Variant::Shotgun: {
      auto* g = static_cast<shotgun*>(gun);
      // Eight pellets that spread: deadly close, harmless far; a pouch for a ten-soldier mission.
      g->ammo = 72;
      g->pumpAnim = Clip(anim, "pump", 0.45f);
      g->toreloadAnim = Clip(anim, "toreload", 0.35f);
      g->reloadonceAnim = Clip(anim, "reloadonce", 0.45f);
      g->reloadlastAnim = Clip(anim, "reloadlast", 0.4f);
      g->pumpSound = AudioClip::Create(n + "_pump", 0.4f);
      g->reloadonceSound = AudioClip::Create(n + "_shell", 0.3f);
      g->reloadlastSound = AudioClip::Create(n + "_close", 0.3f);
      GameObject* shell = MakePart("HandShell", t, {-0.05f, -0.05f, 0.05f}, {0.02f, 0.02f, 0.05f},
                                   Color(0.7f, 0.1f, 0.1f), PrimitiveType::Cylinder);
      // Hidden at first, or the shell would hang in view while the gun is not being reloaded.
      shell->SetActive(false);
      g->handshell = shell;
      return;
    }
    case Variant::Sniper: {
      auto* g = static_cast<sniper*>(gun);
      g->ejectshellAnim = Clip(anim, "bolt", 0.8f);
      g->isEjectShell = true;
      // One body round drops an early soldier.
      g->damage = 260.0f;
      g->range = 400.0f;
      return;
    }
    case Variant::Revolver: {
      auto* g = static_cast<revolver*>(gun);
      // Six loaded and 36 spare, which is six full cylinders.
      g->currentammo = 6;
      g->ammo = 36;
      g->damage = 55.0f;
      g->toreloadAnim = Clip(anim, "opencylinder", 0.4f);
      g->reloadonceAnim = Clip(anim, "chamber", 0.3f);
      g->reloadlastAnim = Clip(anim, "closecylinder", 0.35f);
      // Pointers to the six separate clip fields let one loop fill them in order, chamber1 to
      // chamber6.
      AnimationClip* chambers[] = {&g->reloadB1Anim, &g->reloadB2Anim, &g->reloadB3Anim,
                                   &g->reloadB4Anim, &g->reloadB5Anim, &g->reloadB6Anim};
      // The temporary string lives to the end of the statement, so the pointer from c_str() is
      // valid for the whole Clip call.
      for (int c = 0; c < 6; ++c)
        *chambers[c] = Clip(anim, ("chamber" + std::to_string(c + 1)).c_str(), 0.3f);
      g->toreloadSound = AudioClip::Create(n + "_open", 0.3f);
      g->reloadonceSound = AudioClip::Create(n + "_round", 0.2f);
      g->reloadlastSound = AudioClip::Create(n + "_close", 0.3f);
      // The rounds are children of this one object, so switching it off hides all six together.
      GameObject* cylinder = MakeObject("Cylinder", t, {0, 0.02f, -0.02f});
      g->bulletactivator = cylinder;
      Ref<GameObject>* rounds[] = {&g->bullet1, &g->bullet2, &g->bullet3,
                                   &g->bullet4, &g->bullet5, &g->bullet6};
      // Lays the rounds out in two rows of three: c % 3 picks the column and c / 3 the row. Round
      // 5 has c = 4, so column 1 and row 1, at x = 0 and y = 0.015.
      for (int c = 0; c < 6; ++c)
        *rounds[c] = MakePart(
            "Round" + std::to_string(c + 1), cylinder->transform(),
            {0.02f * static_cast<float>(c % 3) - 0.02f, 0.015f * static_cast<float>(c / 3), 0},
            {0.012f, 0.012f, 0.03f}, kBrass, PrimitiveType::Cylinder);
      return;
    }
    case Variant::Akimbo: {
      auto* g = static_cast<akimboShooter*>(gun);
      // The second pistol sits left of the first; the first is the weapon's own muzzle.
      g->muzzle1 = g->muzzle;
      // These copy what the base fields hold at this moment; a later change to the base fields
      // does not reach them.
      g->muzzlesmoke1 = g->muzzlesmoke;
      g->shellPos1 = g->shellPos;
      g->fireAnim1 = g->fireAnim;
      g->fireAudioSource1 = g->fireAudioSource;
      MakePart("LeftPistol", t, {-0.35f, 0, 0}, {0.08f, 0.12f, 0.25f}, Color(0.2f, 0.2f, 0.22f));
      GameObject* flash = MakePart("Muzzle2", t, {-0.35f, 0, 0.13f}, {0.15f, 0.15f, 0.15f},
                                   Color(1.0f, 0.8f, 0.3f), PrimitiveType::Quad);
      // The flash is a visible quad, so it stays off until a shot.
      flash->SetActive(false);
      g->muzzle2 = flash->transform();
      g->muzzlesmoke2 = MakeObject("MuzzleSmoke2", t, {-0.35f, 0, 0.15f})->transform();
      g->shellPos2 = MakeObject("ShellPos2", t, {-0.3f, 0.03f, 0})->transform();
      // Takes its length from the first pistol's fire clip, so both hands keep the same timing.
      g->fireAnim2 = Clip(anim, "fire2", g->fireAnim.length);
      // A source of its own lets the second pistol sound without cutting off the first.
      auto* src = MakeObject("FireAudio2", t)->AddComponent<AudioSource>();
      src->playOnAwake = false;
      g->fireAudioSource2 = src;
      g->currentammo = 24;
      g->ammo = 192;
      return;
    }
    case Variant::Thumper: {
      auto* g = static_cast<Thumper*>(gun);
      // Two in the barrels and enough in the pouch for a ten-soldier mission.
      g->currentammo = 2;
      g->ammo = 28;
      g->damage = 220.0f;
      g->reload2Anim = Clip(anim, "reload2", 1.4f);
      g->reload2Sound = AudioClip::Create(n + "_reload2", 1.4f);
      // The left barrel reuses the weapon's own muzzle, smoke point and shell; the right one gets
      // new objects 0.06 to the side.
      g->muzzleLeft = g->muzzle;
      g->muzzlesmokeLeft = g->muzzlesmoke;
      GameObject* right = MakePart("MuzzleRight", t, {0.06f, 0, 0.3f}, {0.15f, 0.15f, 0.15f},
                                   Color(1.0f, 0.8f, 0.3f), PrimitiveType::Quad);
      right->SetActive(false);
      g->muzzleRight = right->transform();
      g->muzzlesmokeRight = MakeObject("MuzzleSmokeRight", t, {0.06f, 0, 0.32f})->transform();
      g->clipShellLeft = g->clipShell;
      g->clipShellRight = MakeObject("ShellRight", t, {0.06f, -0.05f, 0})->transform();
      return;
    }
    case Variant::MachineGun: {
      auto* g = static_cast<machinegun*>(gun);
      // A belt of 100 with three more in reserve.
      g->currentammo = 100;
      g->ammo = 300;
      g->reload2Anim = Clip(anim, "reload2", 2.0f);
      g->reload2Sound = AudioClip::Create(n + "_reload2", 2.0f);
      Ref<GameObject>* belt[] = {&g->bullet1, &g->bullet2, &g->bullet3, &g->bullet4,
                                 &g->bullet5, &g->bullet6, &g->bullet7, &g->bullet8};
      // Hangs the eight visible rounds straight down, 0.012 apart: the first at y = -0.04, the
      // eighth at -0.04 - 0.084 = -0.124.
      for (int c = 0; c < 8; ++c)
        *belt[c] = MakePart("Belt" + std::to_string(c + 1), t,
                            {0.06f, -0.04f - 0.012f * static_cast<float>(c), 0.02f},
                            {0.01f, 0.01f, 0.03f}, kBrass, PrimitiveType::Cylinder);
      return;
    }
    case Variant::Minigun: {
      auto* g = static_cast<minigun*>(gun);
      // The belt goes fast: twenty rounds a second once the barrels are up to speed.
      g->currentammo = 200;
      g->ammo = 600;
      g->damage = 28.0f;
      // At this interval the 200 loaded rounds last 10 s of steady fire.
      g->shotinterval = 0.05f;
      GameObject* barrels = MakePart("Barrels", t, {0, 0, 0.2f}, {0.1f, 0.1f, 0.5f},
                                     Color(0.25f, 0.25f, 0.27f), PrimitiveType::Cylinder);
      g->barrels = barrels->transform();
      // The motor gets its own source, so its sound can run on under the shots.
      auto* servo = MakeObject("Servo", t)->AddComponent<AudioSource>();
      servo->playOnAwake = false;
      g->servoAudioSource = servo;
      g->servosound = AudioClip::Create(n + "_servo", 1.0f);
      return;
    }
    case Variant::Rocket: {
      auto* g = static_cast<RPG*>(gun);
      g->currentammo = 1;
      g->ammo = 6;
      GameObject* rocket = MakePart("RocketOnTube", t, {0, 0.02f, 0.32f}, {0.1f, 0.1f, 0.25f},
                                    Color(0.3f, 0.35f, 0.25f), PrimitiveType::Cylinder);
      // The model on the tube is a separate object from the projectile, so it can be hidden or
      // shown without touching a rocket in flight.
      g->rocket = rocket;
      g->projectile = Rocket();
      // The model is centred at 0.32 and 0.25 long, so its nose is at 0.445; the spawn point at
      // 0.5 lies just ahead of it.
      g->projectilePos = MakeObject("RocketSpawn", t, {0, 0.02f, 0.5f})->transform();
      g->shell = Prefab();  // a launcher throws no cases
      return;
    }
  }
}

// The template is built once and copied out on later calls. It has no collider, and layer 2 keeps
// it out of default raycasts.
Prefab SlowMotionBulletPrefab() {
  static const Prefab bullet("SlowMotionBullet", [] {
    GameObject* go = GameObject::Create("SlowMotionBullet");
    go->layer = 2;
    auto* audio = go->AddComponent<AudioSource>();
    audio->playOnAwake = false;
    auto* b = go->AddComponent<slowmobullet>();
    // The script is given the source directly, and with playOnAwake off the whoosh waits for it.
    b->audio = audio;
    b->startin = AudioClip::Create("bullet_whoosh", 1.2f);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = PrimitiveType::Capsule;
    r->size = {0.03f, 0.03f, 0.12f};
    r->material.color = kBrass;
    return go;
  });
  return bullet;
}

}  // namespace content
