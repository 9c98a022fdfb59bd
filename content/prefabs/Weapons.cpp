/*
 * Builds the player's weapons as objects made in code, and gives level geometry the surface tags
 * that choose an impact effect. AttachWeaponRoster drives the work: it first makes one shot on the
 * camera, a grenade thrower and an injection, then hands their transforms to the firearms, the
 * knife and the detonator, and files each weapon in the inventory under its slot index. The order
 * matters, because the weapons keep pointers to those shared parts. Building happens between
 * BeginStaging and EndStaging with the weapons switched off before the end, and the inventory is
 * told of the new roster last.
 */
#include "content/prefabs/Weapons.h"

#include "content/Builders.h"
#include "content/prefabs/Explosives.h"
#include "content/prefabs/PlayerPrefab.h"
#include "content/prefabs/WeaponVariants.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/InsulinHandlerScript.h"
#include "game/player/InsulinTHandlerScript.h"
#include "game/player/playercontroller.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/weapons/KnifeHandler.h"
#include "game/weapons/WeaponAnimHandler.h"
#include "game/weapons/genericShooter.h"
#include "game/weapons/knife.h"
#include "game/weapons/raycastfire.h"
#include "game/weapons/remoter.h"
#include "game/weapons/throwgrenade.h"
#include "game/weapons/weaponselector.h"

using namespace engine;

namespace content {
namespace {

// What sets one class of weapon apart from another.
struct ClassStats {
  float damage;
  float range;
  int magazine;
  // Goes to the gun's ammo, counted apart from the magazine, which goes to currentammo.
  int reserve;
  int projectiles;
  // Also the inaccuracy a gun starts with, before any aiming.
  float spreadNormal;
  float spreadAim;
  float fireClip;    // seconds between shots (at the fire clip's speed of 1.1)
  float reloadClip;  // seconds
  // Where the gun moves to when aiming, measured from a normal position of zero.
  Vector3 aimOffset;
};

// Each row fills ClassStats by position, so inserting or swapping a field shifts the meaning of
// the numbers after it in all the rows, often without a compile error. The Pistol row reads as
// damage 35, range 60, magazine 12, reserve 96, one projectile, spreads 0.07 and 0.015, 0.28 s a
// shot and 1.4 s a reload.
ClassStats StatsFor(WeaponClass kind) {
  // The weapon root sits right of the view: aiming brings the sights to the middle.
  const Vector3 aim{-0.25f, 0.08f, -0.05f};
  // There is no default case, so a compiler can warn when a new weapon class gets no row.
  switch (kind) {
    case WeaponClass::Pistol:
      return {35, 60, 12, 96, 1, 0.07f, 0.015f, 0.28f, 1.4f, aim};
    case WeaponClass::SMG:
      return {30, 70, 30, 240, 1, 0.08f, 0.02f, 0.1f, 1.8f, aim};
    case WeaponClass::Rifle:
      return {45, 120, 30, 210, 1, 0.07f, 0.015f, 0.13f, 2.0f, aim};
    case WeaponClass::Shotgun:
      // The one row with several projectiles: 8 a shot, each row value before them being damage
      // 20, range 35, magazine 6 and reserve 48. Aiming narrows its spread only from 0.12 to 0.07.
      return {20, 35, 6, 48, 8, 0.12f, 0.07f, 0.9f, 2.4f, aim};
    case WeaponClass::Sniper:
      // Aimed spread is exactly zero, so accuracy depends on aiming: unaimed it is 0.1, wider than
      // a rifle's 0.07.
      return {150, 300, 5, 40, 1, 0.1f, 0.0f, 1.3f, 2.6f, aim};
    case WeaponClass::Heavy:
      return {60, 150, 50, 200, 1, 0.09f, 0.03f, 0.1f, 3.0f, aim};
  }
  // Reached only by a value that no case names, so such a weapon still gets usable numbers.
  return {50, 100, 20, 200, 1, 0.08f, 0.02f, 0.2f, 2.0f, aim};
}

// The builder keeps its own copies of the name, colour and lifetime, since the prefab can outlive
// this call and the references passed to it.
Prefab EffectPrefab(const std::string& name, const Color& color, float lifetime) {
  return Prefab(name, [name, color, lifetime] {
    GameObject* go = GameObject::Create(name);
    go->layer = kLayerIgnoreRaycast;
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->loop = false;
    // The lifetime serves twice, as the time the system emits and as the life of each particle. A
    // particle born at the very end therefore outlasts the emission: with 0.5 s the last ones fade
    // about 1 s after the start.
    ps->duration = lifetime;
    ps->startLifetime = lifetime;
    ps->startSpeed = 1.0f;
    ps->startSize = 0.1f;
    ps->startColor = color;
    // With the lifetime as duration this sets the particle count: 40 a second over 0.5 s gives
    // about 20, over 0.3 s about 12.
    ps->emissionRate = 40.0f;
    return go;
  });
}

// A line between two points that are not placed here. It thins from 0.02 to 0.01 and fades to
// fully transparent towards its second point.
Prefab TracerPrefab() {
  return Prefab("Tracer", [] {
    GameObject* go = GameObject::Create("Tracer");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->startWidth = 0.02f;
    line->endWidth = 0.01f;
    line->startColor = Color(1.0f, 0.9f, 0.5f, 1.0f);
    line->endColor = Color(1.0f, 0.9f, 0.5f, 0.0f);
    return go;
  });
}

// Made once per roster and shared by all its firearms. The collider and rigidbody let a spent
// shell fall and land as a physical object.
Prefab ShellPrefab() {
  return Prefab("Shell", [] {
    GameObject* go = GameObject::Create("Shell");
    go->layer = kLayerIgnoreRaycast;  // shells fly through the line of fire
    auto* box = go->AddComponent<BoxCollider>();
    box->size = {0.01f, 0.01f, 0.03f};
    auto* body = go->AddComponent<Rigidbody>();
    body->mass = 0.01f;
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = PrimitiveType::Cylinder;
    r->size = {0.01f, 0.03f, 0.01f};
    r->material.color = Color(0.8f, 0.65f, 0.2f);
    return go;
  });
}

// One shot serves the whole roster: the firearms, the knife and the injection receive its
// transform as their rayfirer. The controller may be null, and the cross-hair is then left as the
// component has it.
raycastfire* BuildShot(Transform* carrier, playercontroller* pc) {
  GameObject* go = MakeObject("RayFirer", carrier);
  auto* shot = go->AddComponent<raycastfire>();
  // The ray starts at the camera, close to the player's own colliders, so the player's layer is
  // taken out of the mask. The body that bots shoot at in the arena is on that layer too and would
  // otherwise stop the player's rounds.
  shot->mask = Physics::DefaultRaycastLayers & ~game::LayerBit(kLayerPlayer);
  shot->playerID = 0;
  shot->tracer = TracerPrefab();
  shot->impactnormal = EffectPrefab("Impact_normal", Color::gray, 0.5f);
  shot->impactconcrete = EffectPrefab("Impact_concrete", Color(0.7f, 0.7f, 0.65f), 0.6f);
  shot->impactwood = EffectPrefab("Impact_wood", Color(0.55f, 0.4f, 0.22f), 0.5f);
  shot->impactblood = EffectPrefab("Impact_blood", Color(0.6f, 0.0f, 0.0f), 0.4f);
  shot->impactwater = EffectPrefab("Impact_water", Color(0.5f, 0.6f, 0.9f), 0.7f);
  shot->impactmetal = EffectPrefab("Impact_metal", Color(1.0f, 0.85f, 0.4f), 0.3f);
  shot->impactglass = EffectPrefab("Impact_glass", Color(0.8f, 0.9f, 1.0f), 0.5f);
  shot->impactmelee = EffectPrefab("Impact_melee", Color::gray, 0.3f);
  shot->impactmeleeBlood = EffectPrefab("Impact_meleeBlood", Color(0.6f, 0.0f, 0.0f), 0.4f);
  shot->impactnodecal = EffectPrefab("Impact_nodecal", Color::gray, 0.3f);
  shot->slomoBullet = SlowMotionBulletPrefab();
  if (pc) shot->crossHair = pc->crossHair;
  return shot;
}

// Each source gets a child object of its own, which lets a weapon carry separate sources for
// handling and for firing. Play on awake is off, or a source would start by itself when its weapon
// is switched on.
AudioSource* AddSource(const std::string& name, Transform* parent) {
  auto* s = MakeObject(name, parent)->AddComponent<AudioSource>();
  s->playOnAwake = false;
  return s;
}

// Returns a gun that is not yet complete: the caller still has to set its grenade thrower and
// injection. The controller may be null, which leaves the head animator unset.
GameObject* BuildFirearm(const WeaponEntry& entry, Transform* weaponRoot, GameObject* player,
                         Transform* cameraT, Transform* rayfirer, playercontroller* pc,
                         const Prefab& shell) {
  const ClassStats st = StatsFor(entry.kind);
  GameObject* go = MakeObject(std::to_string(entry.index) + "_" + entry.name, weaponRoot);
  Transform* t = go->transform();
  auto* model = go->AddComponent<MeshRenderer>();
  model->mesh = PrimitiveType::Cube;
  // The length also decides where the muzzle goes further down, so changing it moves the flash and
  // the smoke.
  model->size = {0.08f, 0.12f, entry.kind == WeaponClass::Pistol ? 0.25f : 0.6f};
  model->material.color = Color(0.2f, 0.2f, 0.22f);

  auto* anim = go->AddComponent<Animation>();
  anim->playAutomatically = false;
  // Comes before the clips and numbers because the index decides which firearm component is added,
  // and the fire clip needs that component's fireAnimSpeed.
  genericShooter* gun = AddFirearmFor(entry.index, go);
  // The clip is stretched by its playing speed so that the time between shots comes out as listed.
  // For a rifle at speed 1.1 it is 0.13 * 1.1 = 0.143 s long and plays in 0.13 s.
  gun->fireAnim = AnimationClip("fire", st.fireClip * gun->fireAnimSpeed, WrapMode::Once);
  gun->reloadAnim = AnimationClip("reload", st.reloadClip, WrapMode::Once);
  gun->readyAnim = AnimationClip("ready", 0.5f, WrapMode::Once);
  gun->idleAnim = AnimationClip("idle", 1.0f, WrapMode::Once);
  gun->hideAnim = AnimationClip("hide", 0.3f, WrapMode::Once);
  // The Animation plays clips it has been given, so all five are registered once their names and
  // lengths are set. A clip added to the gun later needs registering as well.
  for (const AnimationClip* c :
       {&gun->fireAnim, &gun->reloadAnim, &gun->readyAnim, &gun->idleAnim, &gun->hideAnim})
    anim->AddClip(*c);

  gun->damage = st.damage;
  gun->range = st.range;
  gun->currentammo = st.magazine;
  gun->ammo = st.reserve;
  gun->projectilecount = st.projectiles;
  gun->spreadNormal = st.spreadNormal;
  gun->spreadAim = st.spreadAim;
  gun->inaccuracy = st.spreadNormal;
  // Other classes keep the component's own aiming field of view.
  if (entry.kind == WeaponClass::Sniper) gun->aimFOV = 20.0f;
  gun->normalposition = Vec3::zero;
  gun->aimposition = st.aimOffset;
  gun->retractPos = {0.0f, -0.6f, 0.0f};
  gun->runposition = {0.05f, -0.1f, 0.0f};
  gun->player = player->transform();
  gun->rayfirer = rayfirer;
  gun->recoilCamera = cameraT;
  // Both the controller and its head can be missing; the gun then goes without a head animator.
  if (pc) {
    if (Transform* h = pc->head.get()) gun->head = h->gameObject()->GetComponent<Animator>();
  }

  gun->myAudioSource = AddSource("Audio", t);
  gun->fireAudioSource = AddSource("FireAudio", t);
  const std::string n = entry.name;
  gun->fireSound = AudioClip::Create(n + "_fire", 0.3f);
  gun->fireSound->sound = GunshotSound(entry.kind);
  // As long as the reload clip, so sound and movement end together.
  gun->reloadSound = AudioClip::Create(n + "_reload", st.reloadClip);
  gun->readySound = AudioClip::Create(n + "_ready", 0.4f);
  gun->emptySound = AudioClip::Create("empty_click", 0.2f);

  // Half the length, since the cube is centred on the weapon: 0.125 for a pistol, 0.3 for the
  // rest. The smoke sits 0.02 in front of the flash.
  const float front = model->size.z * 0.5f;
  GameObject* flash = MakeObject("Muzzle", t, {0, 0, front});
  auto* flashMesh = flash->AddComponent<MeshRenderer>();
  flashMesh->mesh = PrimitiveType::Quad;
  flashMesh->size = {0.15f, 0.15f, 0.15f};
  flashMesh->material.color = Color(1.0f, 0.8f, 0.3f);
  flashMesh->material.emissionColor = Color(1.0f, 0.7f, 0.25f);
  // Stays dark until a shot switches it on.
  flash->SetActive(false);
  gun->muzzle = flash->transform();
  GameObject* smoke = MakeObject("MuzzleSmoke", t, {0, 0, front + 0.02f});
  auto* ps = smoke->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->loop = false;
  // With a rate of zero and no play on awake the system gives off nothing by itself; smoke appears
  // only when particles are emitted explicitly.
  ps->emissionRate = 0.0f;
  ps->startLifetime = 0.4f;
  ps->startSpeed = 0.5f;
  ps->startSize = 0.12f;
  ps->startColor = Color(0.8f, 0.8f, 0.8f, 0.5f);
  gun->muzzlesmoke = smoke->transform();
  gun->shellPos = MakeObject("ShellPos", t, {0.05f, 0.03f, 0.0f})->transform();
  gun->shell = shell;
  gun->shellejectdelay = 0.05f;
  GameObject* magazine = MakeObject("Magazine", t, {0, -0.08f, 0.05f});
  magazine->AddComponent<WeaponAnimHandler>();
  gun->clipShell = magazine->transform();
  // Kept last so that a variant's own clips, models and numbers replace the shared ones. Anything
  // set after this line would overwrite them.
  ConfigureVariant(entry.index, gun, anim);
  return go;
}

// The off-hand grenade throw every weapon shows while throwing: the wind-up clip, then the throw
// whose release point launches the grenade from in front of the camera.
GameObject* BuildGrenadeThrower(Transform* weaponRoot, GameObject* player) {
  GameObject* go = MakeObject("GrenadeThrower", weaponRoot, {-0.2f, -0.1f, 0.2f});
  auto* anim = go->AddComponent<Animation>();
  anim->playAutomatically = false;
  AnimationClip get(throwgrenade::kGetClip, 0.25f, WrapMode::Once);
  // Set at the clip's very end, so the wind-up plays out before the throw begins. Events find
  // their handler by this string, so renaming the method means changing it here too.
  get.AddEvent(0.25f, "TriggerThrowAnimation");
  AnimationClip toss(throwgrenade::kThrowClip, 0.5f, WrapMode::Once);
  // The grenade leaves 0.3 s into the 0.5 s throw, and the remaining 0.2 s is follow-through.
  toss.AddEvent(0.3f, "ThrowGrenade");
  anim->AddClip(get);
  anim->AddClip(toss);
  // What the weapons wait for before they come back up.
  anim->clip = AnimationClip("throw", genericShooter::kThrowTime, WrapMode::Once);
  auto* thrower = go->AddComponent<throwgrenade>();
  thrower->projectile = GrenadePrefab();
  thrower->player = player;
  thrower->myAudioSource = AddSource("Audio", go->transform());
  thrower->throwSound = AudioClip::Create("grenade_throw", 0.4f);
  // Clear of the player's capsule, so the grenade leaves the hand without touching it.
  thrower->grenadeThrowPosition =
      MakeObject("ThrowFrom", weaponRoot, {-0.2f, 0.1f, 0.7f})->transform();
  auto* r = MakeObject("GrenadeInHand", go->transform())->AddComponent<MeshRenderer>();
  r->mesh = PrimitiveType::Sphere;
  r->size = {0.12f, 0.12f, 0.12f};
  // Starts hidden; the weapons hold its transform and bring it up for a throw.
  go->SetActive(false);
  return go;
}

// The first-aid injection the weapons show while a kit is used.
GameObject* BuildInjection(Transform* weaponRoot, Transform* rayfirer) {
  GameObject* go = MakeObject("Injection", weaponRoot, {-0.15f, -0.05f, 0.3f});
  auto* anim = go->AddComponent<Animation>();
  anim->playAutomatically = false;
  auto* inj = go->AddComponent<InsulinHandlerScript>();
  // Has to be filled before the next line, which reads its first element.
  inj->attackAnims = {AnimationClip("inject", 0.9f, WrapMode::Once)};
  anim->AddClip(inj->attackAnims[0]);
  inj->rayfirer = rayfirer;
  inj->myAudioSource = AddSource("Audio", go->transform());
  inj->attackSound = AudioClip::Create("injection", 0.5f);
  go->AddComponent<InsulinTHandlerScript>();
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = PrimitiveType::Cylinder;
  r->size = {0.03f, 0.15f, 0.03f};
  r->material.color = Color(0.8f, 0.9f, 1.0f);
  go->SetActive(false);
  return go;
}

// Fills the slot after the catalogue's. The clips come in an A and a B set, each with its own
// stabs, hide and ready clips, plus switch clips between them.
GameObject* BuildKnife(Transform* weaponRoot, GameObject* player, Transform* rayfirer,
                       Transform* thrower) {
  GameObject* go = MakeObject(std::to_string(kKnifeIndex) + "_Knife", weaponRoot);
  auto* model = go->AddComponent<MeshRenderer>();
  model->mesh = PrimitiveType::Cube;
  model->size = {0.03f, 0.05f, 0.3f};
  model->material.color = Color(0.7f, 0.7f, 0.75f);
  auto* anim = go->AddComponent<Animation>();
  anim->playAutomatically = false;
  auto* k = go->AddComponent<knife>();
  // One stab a clip: the rate of stabs.
  k->fireAnimsA = {AnimationClip("stabA1", 0.55f, WrapMode::Once),
                   AnimationClip("stabA2", 0.6f, WrapMode::Once)};
  k->fireAnimsB = {AnimationClip("stabB1", 0.5f, WrapMode::Once)};
  k->hideA = AnimationClip("hideA", 0.3f, WrapMode::Once);
  k->hideB = AnimationClip("hideB", 0.3f, WrapMode::Once);
  k->readytoA = AnimationClip("readytoA", 0.4f, WrapMode::Once);
  k->readytoB = AnimationClip("readytoB", 0.4f, WrapMode::Once);
  k->switchA = AnimationClip("switchA", 0.4f, WrapMode::Once);
  k->switchB = AnimationClip("switchB", 0.4f, WrapMode::Once);
  k->idleAnim = AnimationClip("idle", 1.0f, WrapMode::Once);
  // Every stab must be registered, so a clip added to either list is picked up here without
  // further change.
  for (const auto* set : {&k->fireAnimsA, &k->fireAnimsB})
    for (const AnimationClip& c : *set)
      anim->AddClip(c);
  for (const AnimationClip* c :
       {&k->hideA, &k->hideB, &k->readytoA, &k->readytoB, &k->switchA, &k->switchB, &k->idleAnim})
    anim->AddClip(*c);
  k->retractPos = {0.0f, -0.6f, 0.0f};
  k->runposition = {0.05f, -0.1f, 0.0f};
  k->player = player->transform();
  k->rayfirer = rayfirer;
  k->grenadethrower = thrower;
  k->myAudioSource = AddSource("Audio", go->transform());
  k->fireAudioSource = AddSource("FireAudio", go->transform());
  k->fireSounds = {AudioClip::Create("stab_1", 0.3f), AudioClip::Create("stab_2", 0.3f)};
  k->readySound = AudioClip::Create("knife_ready", 0.3f);
  go->AddComponent<KnifeHandler>();
  return go;
}

// Takes the last slot. It has no magazine or spread to set up, and unlike the firearms and the
// knife it gets no rayfirer.
GameObject* BuildDetonator(Transform* weaponRoot, GameObject* player, Transform* thrower,
                           Transform* injection) {
  GameObject* go =
      MakeObject(std::to_string(kRemoteDetonatorIndex) + "_RemoteDetonator", weaponRoot);
  auto* model = go->AddComponent<MeshRenderer>();
  model->mesh = PrimitiveType::Cube;
  model->size = {0.06f, 0.12f, 0.04f};
  model->material.color = Color(0.15f, 0.15f, 0.15f);
  auto* anim = go->AddComponent<Animation>();
  anim->playAutomatically = false;
  auto* d = go->AddComponent<remoter>();
  d->fireAnim = AnimationClip("press", 0.5f, WrapMode::Once);
  d->readyAnim = AnimationClip("ready", 0.4f, WrapMode::Once);
  d->hideAnim = AnimationClip("hide", 0.3f, WrapMode::Once);
  for (const AnimationClip* c : {&d->fireAnim, &d->readyAnim, &d->hideAnim})
    anim->AddClip(*c);
  d->retractPos = {0.0f, -0.6f, 0.0f};
  d->player = player->transform();
  d->grenadethrower = thrower;
  // Despite its name the field holds the first-aid injection, as it does on the firearms.
  d->meleeweapon = injection;
  d->myAudioSource = AddSource("Audio", go->transform());
  d->fireAudioSource = AddSource("FireAudio", go->transform());
  d->fireSound = AudioClip::Create("detonator_click", 0.2f);
  d->readySound = AudioClip::Create("detonator_ready", 0.3f);
  d->emptySound = AudioClip::Create("empty_click", 0.2f);
  d->handbomb = MakeObject("HandBomb", go->transform(), {0.05f, 0, 0})->transform();
  return go;
}

}  // namespace

// The synthesiser hears a weapon's kind, not its catalogue name.
const char* GunshotSound(WeaponClass kind) {
  // As in StatsFor, the missing default lets a compiler point out a new class. Rifle breaks out to
  // the final return, which a value outside the enum also reaches.
  switch (kind) {
    case WeaponClass::Pistol:
      return "gunshot pistol";
    case WeaponClass::SMG:
      return "gunshot smg";
    case WeaponClass::Shotgun:
      return "gunshot shotgun";
    case WeaponClass::Sniper:
      return "gunshot sniper";
    case WeaponClass::Heavy:
      return "gunshot heavy";
    case WeaponClass::Rifle:
      break;
  }
  return "gunshot rifle";
}

// Safe order for a change: remove the old parts, build the shared ones, build the weapons, choose
// the starting one, switch all off, then end staging. The inventory component is reused when the
// player has one.
void AttachWeaponRoster(GameObject* player, Transform* weaponRoot) {
  // Checked before staging begins, so this early return leaves no staging open. If both are null
  // the message names the player.
  if (!player || !weaponRoot) {
    Log::Error("weapon roster: no ", player ? "weapon root" : "player", " to build on");
    return;
  }
  Runtime& rt = Runtime::Current();
  // Everything below is configured before any of it wakes up, on a live player too.
  rt.BeginStaging();
  auto* inventory = player->GetComponent<weaponselector>();
  if (!inventory) inventory = player->AddComponent<weaponselector>();
  auto* pc = player->GetComponent<playercontroller>();
  // The shot leaves from the camera itself, however deep the weapons sit below it (a sway holder
  // between them); from anywhere else the rounds would not go where the crosshair points.
  Transform* cameraT = weaponRoot->parent() ? weaponRoot->parent() : weaponRoot;
  // Climbs from the root itself and stops at the nearest camera. With no camera on the way up, the
  // root's parent is used, or the root when it has no parent.
  for (Transform* t = weaponRoot; t; t = t->parent())
    if (t->GetComponent<Camera>()) {
      cameraT = t;
      break;
    }
  // A second call rebuilds the roster rather than stacking a second one beside it.
  // (Off at once, too: the destruction waits for the end of the frame, and until then the old
  // shot would still answer a search for the player's shot.)
  if (Transform* old = cameraT->Find("RayFirer")) {
    old->gameObject()->SetActive(false);
    Object::Destroy(old->gameObject());
  }
  // Built after the old one has been looked up, since both share a name and the search could
  // otherwise find the new shot.
  raycastfire* shot = BuildShot(cameraT, pc);
  const Prefab shell = ShellPrefab();
  // ThrowFrom is listed by itself because it hangs from the weapon root, beside the thrower and
  // not under it, and would survive the thrower's destruction. As with the shot, the old parts go
  // before their namesakes are built.
  for (const char* part : {"GrenadeThrower", "ThrowFrom", "Injection"})
    if (Transform* old = weaponRoot->Find(part)) Object::Destroy(old->gameObject());
  Transform* thrower = BuildGrenadeThrower(weaponRoot, player)->transform();
  Transform* injection = BuildInjection(weaponRoot, shot->transform())->transform();

  for (auto& w : inventory->Weapons)
    if (w) Object::Destroy(w.get());
  // Slots that no weapon claims stay null, so code walking the list has to test each entry, as the
  // loops here do.
  inventory->Weapons.assign(kWeaponSlots, nullptr);
  // Ammo counts kept for the former roster must not carry over to the new guns.
  inventory->WeaponsAmmo.clear();
  for (const WeaponEntry& entry : WeaponCatalogue()) {
    GameObject* gun =
        BuildFirearm(entry, weaponRoot, player, cameraT, shot->transform(), pc, shell);
    auto* g = gun->GetComponent<genericShooter>();
    g->grenadethrower = thrower;
    g->meleeweapon = injection;
    // The catalogue index is the slot, without a range check: it must be unique and below
    // kWeaponSlots. An entry at 23 or 31 would be replaced by the knife or the detonator below.
    inventory->Weapons[static_cast<std::size_t>(entry.index)] = gun;
  }
  inventory->Weapons[kKnifeIndex] = BuildKnife(weaponRoot, player, shot->transform(), thrower);
  inventory->Weapons[kRemoteDetonatorIndex] =
      BuildDetonator(weaponRoot, player, thrower, injection);
  // The selection's retract message acts on the first slot; the ladder hide on the weapon the
  // player starts with (a lent one, or the profile's primary weapon).
  inventory->previousWeapon = 0;
  auto* holder = MMDataPersistenceHolderScript::Instance.get();
  // A lent weapon wins over the profile's choice; without a holder the profile decides.
  const int start = holder && holder->isTrailWeapon
                        ? holder->trailWeaponID
                        : PlayerPrefs::GetInt(prefs_keys::PrimaryWeaponID);
  // The range is tested before the slot is read. An index of -1 or 40, or one whose slot is null,
  // gives 0, which relies on the catalogue filling the first slot.
  inventory->weaponIndex =
      start >= 0 && start < kWeaponSlots && inventory->Weapons[static_cast<std::size_t>(start)]
          ? start
          : 0;
  // Switched off before anything wakes, so only the drawn weapon ever starts.
  for (auto& w : inventory->Weapons)
    if (w) w->SetActive(false);
  // Pairs with BeginStaging above, so a return added between the two would leave staging open.
  rt.EndStaging();
  // Called once the objects are out of staging, so the inventory acts on a finished roster.
  inventory->RosterChanged();
}

// Names match by their beginning and by case: "Crate_2" gives wood, while "OldCrate" and "crate"
// give an empty string.
std::string SurfaceTagFor(const std::string& objectName) {
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  auto starts = [&](const char* prefix) { return objectName.rfind(prefix, 0) == 0; };
  if (starts("Crate")) return "wood";
  if (starts("RadioMast")) return "metal";
  if (starts("Wall") || starts("Block") || starts("House")) return "concrete";
  return "";
}

// Tags everything below the given transform, but not that transform itself.
void TagLevelSurfaces(Transform* level) {
  if (!level) {
    Log::Warning("surface tags: no level to tag");
    return;
  }
  for (Transform* child : level->children()) {
    const std::string tag = SurfaceTagFor(child->gameObject()->name);
    // An object is judged by its own name alone and inherits nothing: an unrecognised part under a
    // wall keeps the tag it had.
    if (!tag.empty()) child->gameObject()->tag = tag;
    // Goes deeper whether or not the child got a tag, so plain grouping objects do not hide the
    // geometry under them.
    TagLevelSurfaces(child);
  }
}

}  // namespace content
