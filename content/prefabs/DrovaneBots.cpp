/*
 * Assembles computer-driven fighters, the weapon crates they pick up and their manager object from
 * components and primitive shapes. MakeBot puts the components on a root, hangs a body under it,
 * then hands the body's parts to the components that need them. The animator controller and the
 * bullet prefab are built on first use and shared by all bots, while components and body are made
 * anew for each. Positions passed in are points on the ground; each maker raises its object by its
 * own offset.
 */
#include "content/prefabs/DrovaneBots.h"

#include "content/Builders.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/ai/drovane/AIAnimator.h"
#include "game/ai/drovane/AI_Manager.h"
#include "game/ai/drovane/Alert.h"
#include "game/ai/drovane/AutoHide.h"
#include "game/ai/drovane/BaseEnemy.h"
#include "game/ai/drovane/BulletsScript.h"
#include "game/ai/drovane/EnemyMovement.h"
#include "game/ai/drovane/GunManager.h"
#include "game/ai/drovane/HealthManager.h"
#include "game/ai/drovane/Inventrory.h"
#include "game/ai/drovane/TargetID.h"
#include "game/ai/drovane/TargetManager.h"
#include "game/ai/drovane/pickablethings.h"

using namespace engine;
using namespace DrovaneAI;

namespace content {
namespace {

// Height of a bot's root above its feet. Parts measured from the ground subtract it: the legs'
// centre at 0.45 becomes -0.75.
constexpr float kChest = 1.2f;

// Picked by group modulo 3: group 1 is blue, and group 3 wraps round to the grey of group 0.
const Color kGroupColours[] = {Color(0.5f, 0.5f, 0.5f), Color(0.25f, 0.35f, 0.6f),
                               Color(0.6f, 0.3f, 0.22f)};

// Every parameter the package writes, and a reload whose two events the gun waits for.
std::shared_ptr<AnimatorController> BotController() {
  // One controller serves every bot, so a change made to it through one bot's animator reaches
  // them all.
  static std::shared_ptr<AnimatorController> shared = [] {
    using P = AnimatorControllerParameterType;
    auto c = std::make_shared<AnimatorController>("DrovaneBot");
    c->AddState("Idle", 1.0f);
    // Both events must fall inside the state's 1.6 length. The end event at 1.5 comes just before
    // the exit to Idle, which waits for the whole clip.
    c->AddState("Reload", 1.6f, false)
        .Event(0.1f, "Animator_ReloadStart")
        .Event(1.5f, "Animator_ReloadingEnd");
    c->AddTransition("Idle", "Reload").If("Reload");
    c->AddTransition("Reload", "Idle").ExitTime(1.0f);
    for (const char* f : {"Speed"})
      c->AddParameter(f, P::Float);
    for (const char* b : {"Crouch", "Jump", "JumpCover", "Reload", "Die"})
      c->AddParameter(b, P::Bool);
    for (const char* t : {"Jumptrigger", "ChangeWeapon", "Shooting", "Pickup", "heal"})
      c->AddParameter(t, P::Trigger);
    c->AddParameter("Weapon", P::Int);
    c->layers[0].ikPass = true;
    return c;
  }();
  return shared;
}

Prefab BotBullet() {
  static const Prefab bullet("DrovaneBullet", [] {
    GameObject* round = GameObject::Create("DrovaneBullet");
    auto* b = round->AddComponent<BulletsScript>();
    b->speed = 120.0f;  // fast enough to hit, slow enough to be seen
    // The player's bot hit box sits on the player's layer (where a level has a player).
    b->layerMask = game::LayerBit(kBotLayer) | game::LayerBit(game::kLayerDefault) |
                   game::LayerBit(game::kLayerPlayer);
    auto* r = round->AddComponent<MeshRenderer>();
    r->size = {0.05f, 0.05f, 0.4f};
    r->material.color = Color(1.0f, 0.85f, 0.3f);
    return round;
  });
  return bullet;
}

}  // namespace

GameObject* MakeBotManager() {
  GameObject* go = MakeObject("AI_Manager");
  go->AddComponent<AI_Manager>()->ShowLogs = false;
  return go;
}

// Returns the root. The weapon pickup of an armed bot is a sibling under `parent`, not a child, so
// it stays where it was laid when the bot walks off.
GameObject* MakeBot(const BotSpec& spec, Transform* parent) {
  // The pivot sits at the chest: it is what other bots aim at, so their rounds meet the body
  // and not the ground at its feet.
  GameObject* root = MakeObject(spec.name, parent, spec.position + Vector3(0, kChest, 0));
  root->transform()->SetRotation(Quat::Euler(0, spec.yaw, 0));
  root->tag = "HitBox";
  root->layer = kBotLayer;
  auto* capsule = root->AddComponent<CapsuleCollider>();
  capsule->radius = 0.4f;
  capsule->height = 1.8f;
  // 0.9 - 1.2 = -0.3 from the pivot, so the 1.8 tall capsule runs from -1.2 to 0.6, which is from
  // the ground to 1.8 above it.
  capsule->center = {0, 0.9f - kChest, 0};
  auto* agent = root->AddComponent<NavMeshAgent>();
  agent->radius = 0.4f;
  agent->height = 1.8f;
  agent->acceleration = 16.0f;
  agent->angularSpeed = 360.0f;
  // Must match the height the root was raised by, or the agent would sink the body into the ground
  // or float it.
  agent->baseOffset = kChest;
  agent->updateRotation = false;  // the bot turns itself, toward its goal or its target
  root->AddComponent<Animator>()->runtimeAnimatorController = BotController();

  auto* id = root->AddComponent<TargetID>();
  id->GroupID = spec.group;
  id->EnemyID = spec.id;
  id->TargetPriority = spec.priority;
  root->AddComponent<HealthManager>()->ShowLogs = false;
  auto* hub = root->AddComponent<BaseEnemy>();
  hub->minDistance = 6.0f;
  hub->maxDistance = 16.0f;
  auto* anim = root->AddComponent<AIAnimator>();
  auto* move = root->AddComponent<EnemyMovement>();
  move->ShowLogs = false;
  move->CharacterSpeed = 4;
  move->patrolRoute = spec.patrolRoute;
  auto* gun = root->AddComponent<GunManager>();
  gun->ShowLogs = false;
  gun->Bullet = BotBullet();
  gun->fireRate = 0.4f;
  gun->ClipSize = 10;
  auto* alert = root->AddComponent<Alert>();
  alert->ShowLogs = false;
  alert->DetectionRadius = 6;
  alert->MaxDistance = 30;
  // The layers do not tell friend from foe: bots of every group share kBotLayer, and only the
  // GroupID set above differs.
  alert->detectLayers = game::LayerBit(kBotLayer) | game::LayerBit(game::kLayerPlayer);
  auto* aim = root->AddComponent<TargetManager>();
  auto* inventory = root->AddComponent<Inventrory>();

  const Color colour = kGroupColours[spec.group % 3];
  Transform* t = root->transform();
  MakePart("Legs", t, {0, 0.45f - kChest, 0}, {0.35f, 0.9f, 0.25f}, colour * 0.7f);
  GameObject* spine = MakePart("Spine", t, {0, 0, 0}, {0.45f, 0.55f, 0.28f}, colour);
  MakePart("Head", spine->transform(), {0, 0.45f, 0}, {0.26f, 0.26f, 0.26f},
           Color(0.85f, 0.7f, 0.55f), PrimitiveType::Sphere);
  GameObject* weapon = MakePart("Gun", spine->transform(), {0.2f, 0.05f, 0.35f},
                                {0.08f, 0.1f, 0.6f}, Color(0.12f, 0.12f, 0.12f));
  // Hung on the spine and not on the gun, so switching the weapon off below does not switch the
  // muzzle off too. The gun is 0.6 long and centred at 0.35, so it ends at 0.65 and the muzzle
  // sits 0.05 beyond.
  GameObject* muzzle = MakeObject("Muzzle", spine->transform(), {0.2f, 0.05f, 0.7f});
  GameObject* flash = MakePart("MuzzleFlash", muzzle->transform(), {0, 0, 0.05f},
                               {0.15f, 0.15f, 0.15f}, Color(1.0f, 0.8f, 0.3f));
  flash->GetComponent<MeshRenderer>()->material.emissionColor = Color(1.0f, 0.7f, 0.25f);
  flash->AddComponent<AutoHide>()->_hideTime = 0.05f;
  flash->SetActive(false);
  // This field takes the flash object; the muzzle point itself goes to the TargetManager as
  // bulletSpawnTransform.
  gun->Muzzle = flash;
  aim->spineBone = spine->transform();
  aim->bulletSpawnTransform = muzzle->transform();
  // The grips are children of the weapon so that they move with it, while the elbow below follows
  // the spine.
  anim->rightHandObj =
      MakeObject("RightGrip", weapon->transform(), {0, -0.05f, -0.1f})->transform();
  anim->leftHandObj = MakeObject("LeftGrip", weapon->transform(), {0, -0.03f, 0.2f})->transform();
  anim->rightElbowObj =
      MakeObject("RightElbow", spine->transform(), {0.35f, -0.2f, 0})->transform();
  inventory->_guns.push_back({weapon, 0, true});

  // A bot's gun starts put away; an armed bot starts standing on its weapon, so it arms itself
  // in its first moments as any bot does at a pickup.
  weapon->SetActive(false);
  if (spec.armed) MakeWeaponPickup(spec.name + "_Weapon", spec.position, parent);
  return root;
}

GameObject* MakeWeaponPickup(const std::string& name, const Vector3& position, Transform* parent) {
  // Raised by half the trigger's height of 1.0, so the box reaches from the ground up to 1.0. The
  // crate's centre then lies 0.25 above the ground.
  GameObject* go = MakeObject(name, parent, position + Vector3(0, 0.5f, 0));
  auto* box = go->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {1.2f, 1.0f, 1.2f};
  go->AddComponent<pickablethings>()->itemType = InventoryType::Guns;
  MakePart("Crate", go->transform(), {0, -0.25f, 0}, {0.8f, 0.3f, 0.4f}, Color(0.2f, 0.4f, 0.2f));
  return go;
}

}  // namespace content
