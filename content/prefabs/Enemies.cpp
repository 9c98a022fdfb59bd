#include "content/prefabs/Enemies.h"

#include <algorithm>
#include <memory>

#include "content/Builders.h"
#include "content/WeaponCatalogue.h"
#include "content/prefabs/Weapons.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameConstants.h"
#include "game/ai/AIWrapperScript.h"
#include "game/ai/SoldierBullet.h"
#include "game/ai/SoldierHealth.h"
#include "game/ai/SoldierHitBox.h"
#include "game/ai/TDM_EnemyController.h"
#include "game/player/PlayerCompanionHandlerScript.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/session/GameManagerScript.h"
#include "game/session/HeathBarControler.h"
#include "platform/tactical_ai/Soldier.h"

using namespace engine;

namespace content {
namespace {

struct Kind {
  const char* name;
  float health;
  float shields;
  float damage;
  float fireInterval;
  int burst;
  float burstPause;
  float spread;
  float sightRange;
  float engageRange;
  bool boss;
  Color color;
  int weapon;  // the catalogue firearm it carries: its gunshot, its gun's shape, its cadence
};

// Catalogue firearms the soldiers carry.
constexpr int kRevolver = 13;     // "CHARTER-ARM"
constexpr int kPumpShotgun = 2;   // "ITHACA"
constexpr int kCarbine = 8;       // "CQ-16"
constexpr int kSniperRifle = 18;  // "L96-SNIPER"
constexpr int kMachineGun = 20;   // "DAEWOO-K3"

// Each fires at its weapon's pace: the revolver's unhurried threes, the pump between
// the shotgun's heavy, wild rounds, the carbine's bursts, the sniper's bolt worked between rare,
// hard and true rounds, the machine gun's long bursts of light ones. A single-round "burst"
// waits its pause, so the one-shot weapons carry their cycle there.
const Kind kKinds[kEnemyKinds] = {
    {"Enemy_Pistol", 100, 0, 8, 0.45f, 3, 1.2f, 2.5f, 40, 18, false, Color(0.3f, 0.35f, 0.25f),
     kRevolver},
    {"Enemy_Shotgun", 120, 0, 30, 1.35f, 1, 1.35f, 4.0f, 30, 10, false, Color(0.35f, 0.3f, 0.2f),
     kPumpShotgun},
    {"Enemy_Assault", 120, 0, 7, 0.12f, 6, 1.0f, 3.0f, 45, 22, false, Color(0.25f, 0.3f, 0.3f),
     kCarbine},
    {"Enemy_Boss", 1500, 300, 8, 0.1f, 11, 1.0f, 2.5f, 50, 22, true, Color(0.2f, 0.2f, 0.2f),
     kMachineGun},
    {"Enemy_Rifle", 100, 0, 45, 2.1f, 1, 2.1f, 0.8f, 60, 35, false, Color(0.3f, 0.3f, 0.35f),
     kSniperRifle},
};

// The boss's gear on an ordinary soldier: the session's random draws bring it in the boss's
// place, so a draw never ends a mission; the boss itself closes a mission as its finale.
const Kind kHeavy = {"Enemy_Heavy", 150,  100, 7,  0.1f,  9,
                     1.0f,          2.5f, 50,  22, false, Color(0.22f, 0.22f, 0.25f),
                     kMachineGun};

const Kind kCompanion = {
    "FCompanion", 400, 0, 9, 0.2f, 4, 0.8f, 2.5f, 45, 20, false, Color(0.2f, 0.3f, 0.5f), kCarbine};

// A team match's soldier: quicker to fall and to kill than a mission's, so a match can reach
// its kill limit inside the clock.
const Kind kTeamKit = {"TeamSoldier",           100,     0, 16, 0.15f, 5, 0.8f, 2.5f, 50, 25, false,
                       Color(0.3f, 0.3f, 0.3f), kCarbine};

// The gun in a soldier's hands, long for a sniper rifle, bulky for a machine gun.
Vector3 GunSize(WeaponClass kind) {
  switch (kind) {
    case WeaponClass::Sniper:
      return {0.07f, 0.1f, 0.95f};
    case WeaponClass::Heavy:
      return {0.12f, 0.16f, 0.75f};
    default:
      return {0.08f, 0.1f, 0.6f};
  }
}

std::shared_ptr<AnimatorController> SoldierController() {
  using P = AnimatorControllerParameterType;
  auto c = std::make_shared<AnimatorController>("Soldier");
  c->AddState("Idle", 1.0f);
  c->AddState("Die0", 1.2f, false);
  c->AddState("Die1", 1.4f, false);
  c->AddParameter("Speed", P::Float);
  c->AddParameter("Crouch", P::Bool);
  c->AddParameter("Fire", P::Trigger);
  c->AddParameter("isDie0", P::Trigger);
  c->AddParameter("isDie1", P::Trigger);
  c->AddAnyStateTransition("Die0").If("isDie0");
  c->AddAnyStateTransition("Die1").If("isDie1");
  return c;
}

// A team match's bullets carry their shooter's side and roster index (team 0 in `enemyID`,
// team 1 in `enemyID_1`); -1 is a mission soldier's, which carries none.
Prefab BulletPrefab(const std::string& name, float damage, const char* friendlyTag, int team = -1,
                    int id = 0) {
  return Prefab(name, [damage, friendlyTag, team, id] {
    GameObject* round = GameObject::Create("EnemyBullet");
    auto* bullet = round->AddComponent<SoldierBullet>();
    bullet->isTDM = team == 0;
    bullet->enemyID = team == 0 ? id : 0;
    bullet->isTDM_1 = team == 1;
    bullet->enemyID_1 = team == 1 ? id : 0;
    bullet->damage = damage;
    bullet->speed = 90.0f;
    bullet->lifeTime = 2.0f;
    bullet->friendlyTag = friendlyTag;
    bullet->model = MakeObject("Model", round->transform());
    // The tracer a player sees coming: a short streak behind the round.
    auto* tracer = round->AddComponent<TrailRenderer>();
    tracer->time = 0.05f;
    tracer->minVertexDistance = 0.5f;
    tracer->startColor = Color(1.0f, 0.85f, 0.5f, 0.9f);
    tracer->endColor = Color(1.0f, 0.6f, 0.2f, 0.0f);
    return round;
  });
}

// A body part: a collider on a bone that falls free when the soldier dies. Its own body stays
// off until then, so the living soldier's parts ride on the one body of its "Body" object: a
// walking soldier moves one body a step, not one per part.
void Bone(SoldierHealth* health, GameObject* bone, const char* tag, float multiplier, int layer) {
  bone->tag = tag;
  bone->layer = layer;
  auto* rb = bone->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  rb->mass = 8.0f;
  rb->enabled = false;
  auto* box = bone->AddComponent<SoldierHitBox>();
  box->damageMultiplyer = multiplier;
  box->health = health;
  health->rigidbodies.push_back(rb);
  health->colliders.push_back(bone->GetComponent<Collider>());
}

GameObject* BuildSoldier(const Kind& kind, bool companion) {
  const int layer = companion ? kLayerCompanions : kLayerEnemies;
  GameObject* root = GameObject::Create(kind.name);
  root->tag = companion ? kCompanionTag : kEnemyTag;
  root->layer = layer;
  Transform* t = root->transform();

  auto* agent = root->AddComponent<NavMeshAgent>();
  agent->radius = 0.4f;
  agent->height = 1.8f;
  agent->speed = 1.8f;
  agent->angularSpeed = 240.0f;
  agent->acceleration = 12.0f;
  auto* soldier = root->AddComponent<tactical_ai::Soldier>();
  auto* health = root->AddComponent<SoldierHealth>();
  auto* wrapper = root->AddComponent<AIWrapperScript>();

  GameObject* body = MakeObject("Body", t);
  body->layer = layer;
  auto* animator = body->AddComponent<Animator>();
  // One controller for every soldier, as one asset would be: each animator keeps its own state,
  // and a crowd then reads one copy of the states and transitions instead of one each.
  static const std::shared_ptr<AnimatorController> controller = SoldierController();
  animator->runtimeAnimatorController = controller;
  auto* standing = body->AddComponent<Rigidbody>();
  standing->isKinematic = true;
  health->livingBody = standing;
  Transform* b = body->transform();
  auto part = [&](const char* name, Vector3 at, Vector3 size, const char* tag, float mult) {
    GameObject* bone = MakeBox(name, at, size, b, kind.color);
    Bone(health, bone, tag, mult, layer);
  };
  part("Hips", {0, 0.95f, 0}, {0.4f, 0.3f, 0.25f}, "HitBox", 1.0f);
  part("Spine", {0, 1.3f, 0}, {0.45f, 0.45f, 0.28f}, "HitBox", 1.0f);
  part("LeftLeg", {-0.12f, 0.42f, 0}, {0.16f, 0.78f, 0.16f}, "HitBox", 0.6f);
  part("RightLeg", {0.12f, 0.42f, 0}, {0.16f, 0.78f, 0.16f}, "HitBox", 0.6f);
  GameObject* head = MakeObject("Head", b, {0, 1.68f, 0});
  head->AddComponent<SphereCollider>()->radius = 0.14f;
  auto* face = head->AddComponent<MeshRenderer>();
  face->mesh = PrimitiveType::Sphere;
  face->size = {0.28f, 0.28f, 0.28f};
  face->material.color = Color(0.85f, 0.7f, 0.55f);
  Bone(health, head, "Headshot", 2.0f, layer);

  const WeaponEntry* carried = WeaponAt(kind.weapon);
  const WeaponClass gunKind = carried ? carried->kind : WeaponClass::Rifle;
  GameObject* gun = MakeObject("Weapon", b, {0.22f, 1.3f, 0.3f});
  gun->layer = layer;
  auto* barrel = gun->AddComponent<MeshRenderer>();
  barrel->size = GunSize(gunKind);
  barrel->material.color = Color(0.15f, 0.15f, 0.15f);
  // Named for the catalogue weapon, so what a soldier carries can be read from the scene.
  if (carried) MakeObject(carried->name, gun->transform());
  Transform* muzzle =
      MakeObject("Muzzle", gun->transform(), {0, 0, barrel->size.z * 0.5f + 0.05f})->transform();
  // The flash of each round, emitted by the soldier as it fires.
  auto* flash = muzzle->gameObject()->AddComponent<ParticleSystem>();
  flash->playOnAwake = false;
  flash->loop = false;
  flash->emissionRate = 0.0f;
  flash->startLifetime = 0.06f;
  flash->startSpeed = 0.0f;
  flash->startSize = 0.2f;
  flash->startColor = Color(1.0f, 0.75f, 0.3f);
  flash->material.emissionColor = Color(1.0f, 0.6f, 0.2f);
  auto* fireAudio = gun->AddComponent<AudioSource>();
  fireAudio->playOnAwake = false;
  fireAudio->spatialBlend = 1.0f;
  fireAudio->minDistance = 4.0f;
  soldier->fireAudio = fireAudio;
  soldier->fireSound = AudioClip::Create(std::string(kind.name) + "_fire", 0.3f);
  soldier->fireSound->sound = GunshotSound(gunKind);

  GameObject* canvas = MakeObject("HBCanvas", t, {0, 2.1f, 0});
  Image* bar = MakeImage("HBar", canvas->transform(), Color(0.9f, 0.1f, 0.1f, 1.0f));
  bar->type = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  canvas->SetActive(false);
  GameObject* marker = MakeObject("MapMarker", t, {0, 0.05f, 0});
  GameObject* coins = MakeObject("CoinSpawnPoint", t, {0, 1.0f, 0});

  health->health = kind.health;
  health->shields = kind.shields;
  health->animator = animator;
  health->soldier = soldier;

  soldier->agent = agent;
  soldier->animator = animator;
  soldier->body = b;
  soldier->muzzle = muzzle;
  soldier->bulletDamage = kind.damage;
  soldier->bulletPrefab = BulletPrefab(std::string(kind.name) + "_Bullet", kind.damage,
                                       companion ? "Player" : kEnemyTag);
  soldier->fireInterval = kind.fireInterval;
  soldier->burstSize = kind.burst;
  soldier->burstPause = kind.burstPause;
  soldier->spread = kind.spread;
  soldier->sightRange = kind.sightRange;
  soldier->engageRange = kind.engageRange;
  soldier->idleBehaviour = tactical_ai::IdleBehaviour::Search;
  soldier->enemyTags = companion ? std::vector<std::string>{kEnemyTag}
                                 : std::vector<std::string>{"Player", kCompanionTag};

  wrapper->HBCanvas = canvas;
  // The bar over the head follows the health and turns to the player.
  auto* bars = root->AddComponent<HeathBarControler>();
  bars->healthCanvas = canvas;
  bars->healthBar = bar;
  wrapper->hBar = bar;
  wrapper->mapMarker = marker;
  wrapper->coinSpawnPoint = coins->transform();
  wrapper->enemyWeapon = gun;
  wrapper->Enemy = body;
  wrapper->isSolo = !companion && !kind.boss;
  wrapper->isBoss = kind.boss;
  wrapper->isFCompanion = companion;
  if (!companion)
    for (const char* name : {"Smoke1", "Smoke2"}) {
      GameObject* smoke = MakeObject(name, t, {0, 0.2f, 0});
      smoke->SetActive(false);
      wrapper->smokeHolder.push_back(smoke);
    }
  return root;
}

}  // namespace

namespace {
Prefab ScaledPrefab(Kind k, float damageScale) {
  k.damage *= std::max(0.0f, damageScale);
  return Prefab(k.name, [k] { return BuildSoldier(k, false); });
}
}  // namespace

Prefab EnemyPrefab(int kind, float damageScale) {
  if (kind < 0 || kind >= kEnemyKinds) {
    Log::Error("enemies: no enemy kind ", kind, "; using the pistol soldier");
    kind = kEnemyPistol;
  }
  return ScaledPrefab(kKinds[kind], damageScale);
}

Prefab HeavyPrefab(float damageScale) {
  return ScaledPrefab(kHeavy, damageScale);
}

float MissionDamageScale(int mission) {
  return 1.0f + static_cast<float>(std::clamp(mission, 0, game::kLastMission)) / 25.0f;
}

Prefab CompanionPrefab() {
  return Prefab(kCompanion.name, [] { return BuildSoldier(kCompanion, true); });
}

Prefab TeamSoldierPrefab(int team, int id) {
  // Both sides carry the same kit, in their own colours, so the player's side is what tips it.
  Kind kind = kTeamKit;
  kind.name = team == 0 ? "TeamA" : "TeamB";
  kind.color = team == 0 ? Color(0.2f, 0.3f, 0.55f) : Color(0.5f, 0.22f, 0.18f);
  const std::string name = std::string(team == 0 ? "TeamA_" : "TeamB_") + std::to_string(id);
  return Prefab(name, [kind, team, id, name] {
    GameObject* root = BuildSoldier(kind, team == 0);
    root->name = name;
    auto* soldier = root->GetComponent<tactical_ai::Soldier>();
    soldier->bulletPrefab =
        BulletPrefab(name + "_Bullet", kind.damage, team == 0 ? "Player" : kEnemyTag, team, id);
    // A match's soldiers hunt across the whole battleground and fight from cover.
    soldier->behaviourType = tactical_ai::Soldier::kTactical;
    soldier->searchRadius = 60.0f;
    auto* health = root->GetComponent<SoldierHealth>();
    // What the player's own shots (which name only the attacker) leave as side and victim.
    health->killByTeamID = team == 0 ? 1 : 0;
    health->killPerson = id;
    health->bodyRemoveDelay = 5.0f;
    auto* wrapper = root->GetComponent<AIWrapperScript>();
    wrapper->isSolo = false;
    if (team == 0) {
      auto* companion = root->AddComponent<PlayerCompanionHandlerScript>();
      companion->companionID = id;
      companion->companionName = MakeText("NameLabel", root->transform(), "", 24);
      companion->companionName->transform()->SetLocalPosition({0, 2.3f, 0});
    } else {
      root->AddComponent<TDM_EnemyController>()->companionID = id;
    }
    return root;
  });
}

void RegisterEnemyTemplates(GameManagerScript* session) {
  if (!session) {
    Log::Error("enemies: no session to hand the enemy templates to");
    return;
  }
  // Later missions hit harder: the soldiers' health already grows with the mission, their
  // rounds grow here, so the campaign's last missions are a fight a good player can lose.
  auto* holder = MMDataPersistenceHolderScript::Instance.get();
  const float scale = MissionDamageScale(holder ? holder->selectedMission : 0);
  session->Enemies.clear();
  for (int kind = 0; kind < kEnemyKinds; ++kind)
    session->Enemies.push_back(kind == kEnemyBoss ? HeavyPrefab(scale) : EnemyPrefab(kind, scale));
}

}  // namespace content
