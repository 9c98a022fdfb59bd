#include "game/weapons/raycastfire.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/GameConstants.h"
#include "game/profile/PrefsKeys.h"
#include "game/profile/ProfileCounters.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"
#include "game/weapons/slowmobullet.h"
#include "platform/tactical_ai/Soldier.h"

using namespace engine;
namespace k = prefs_keys;

namespace {
constexpr float kMeleeRange = 3.0f;
constexpr float kMeleeSpread = 0.1f;
constexpr float kMeleeForce = 5000.0f;
constexpr float kMeleeDamage = 1000.0f;
constexpr float kJetDamage = 50.0f;
constexpr float kLandMineDamage = 25.0f;

bool IsFlesh(const std::string& tag) {
  return tag == "flesh" || tag == "HitBox" || tag == "Headshot";
}
}  // namespace

void raycastfire::DeclareOperations(OperationBuilder<raycastfire>& ops) {
  ops.Add("fire", &raycastfire::fire);
  ops.Add("fireMelee", &raycastfire::fireMelee);
}

void raycastfire::Awake() {
  GM = GameManagerScript::Instance;
  if (!PlayerShot) PlayerShot = this;
}

GameManagerScript* raycastfire::Session() {
  // A rig built before the session object (or moved to another scene) finds it late.
  if (!GM) GM = GameManagerScript::Instance;
  return GM.get();
}

Vector3 raycastfire::SpreadDirection(float spread) const {
  // Left unnormalised on purpose: the spread is an offset on a unit forward.
  const float r1 = Random::Range(-spread, spread);
  const float r2 = Random::Range(-spread, spread);
  return transform()->forward() + transform()->up() * r1 + transform()->right() * r2;
}

void raycastfire::fire() {
  for (int i = 0; i < projectilecount; ++i)
    firebullet();
  // Soldiers within earshot turn towards where the shot came from.
  tactical_ai::Soldier::ReportShot(transform()->position());
}

Routine raycastfire::HeadshotWindow() {
  co_await WaitForSeconds{kHeadshotWindow};
  isOneHS = false;
}

void raycastfire::firebullet() {
  const Vector3 direction = SpreadDirection(inaccuracy);
  const Vector3 origin = transform()->position();
  RaycastHit hit;
  if (!Physics::Raycast(origin, direction, hit, range, mask)) return;
  GameObject* target = hit.collider ? hit.collider->gameObject() : nullptr;
  if (!target) return;
  // Companions stop the shot but take nothing from it.
  if (target->layer == game::kLayerCompanions) return;
  // Receivers of "Damage" may remove what was hit.
  const Ref<Collider> struck(hit.collider);
  const Ref<GameObject> struckObject(target);
  const std::string tag = target->tag;

  float shotDamage = damage;
  if (tag == "Headshot" && !isOneHS) {
    shotDamage = kHeadshotDamage;
    if (GameManagerScript* gm = Session()) gm->TriggerHeadshot();
    PlayerPrefs::SetInt(k::PlayerHeadshots, profile_counters::SaturatingAdd(
                                                PlayerPrefs::GetInt(k::PlayerHeadshots), 1));
    // Stays until a weapon next hands over its values.
    force = kHeadshotForce;
    isOneHS = true;
    StartCoroutine(HeadshotWindow());
  }
  // A head names the attacker as a body part does: a kill by headshot is the player's kill too
  // (lifetime kills, the weapon drop and the streak all hang on it).
  if (tag == "HitBox" || tag == "Headshot") target->SendMessage("SetHitBy", playerID);
  if (Rigidbody* body = hit.rigidbody()) body->AddForce(direction * force);

  GameManagerScript* gm = Session();
  const bool slowMotionKill = gm && gm->_LastBullet && Position && tag == "HitBox" && slomoBullet;
  if (slowMotionKill) {
    // The bullet delivers the damage when it arrives. One already on its way carries the kill:
    // a second pellet or round of the same burst would start a second sequence, whose own end
    // would cut the victory's slow motion short.
    Transform* from = Position.get();
    if (!slowmobullet::lstbult)
      if (GameObject* bullet = Instantiate(slomoBullet, from->position(), from->rotation()))
        if (auto* b = bullet->GetComponent<slowmobullet>()) b->target = target->transform();
  } else {
    target->SendMessageUpwards("Damage", shotDamage);
    if (tracer) {
      if (GameObject* t = Instantiate(tracer, origin, transform()->rotation())) {
        if (auto* line = t->GetComponent<LineRenderer>()) {
          line->SetPositionCount(2);
          line->SetPosition(0, currentmuzzle ? currentmuzzle->position() : origin);
          line->SetPosition(1, hit.point);
        }
        Object::Destroy(t, tracerLifetime);
      }
    }
  }

  if (!struck || struck->destroyPending() || !struckObject) return;
  const Prefab* effect = nullptr;
  if (tag == "Untagged") {
    effect = &impactnormal;
  } else if (tag == "concrete") {
    effect = &impactconcrete;
  } else if (tag == "nodecal") {
    effect = &impactnodecal;
  } else if (tag == "metal") {
    effect = &impactmetal;
  } else if (tag == "wood") {
    effect = &impactwood;
  } else if (tag == "water") {
    effect = &impactwater;
  } else if (tag == "glass") {
    effect = &impactglass;
  } else if (IsFlesh(tag)) {
    effect = &impactblood;
  }
  if (effect) PlaceImpact(*effect, hit);

  if (tag == "Jet") target->SendMessageUpwards("DoDamage", kJetDamage);
  if (tag == "LandMine") target->SendMessageUpwards("DoDamage", kLandMineDamage);
}

void raycastfire::PlaceImpact(const Prefab& effect, const RaycastHit& hit) {
  if (!effect || !hit.collider) return;
  const Quaternion onSurface = Quat::FromToRotation(Vec3::up, hit.normal);
  const Quaternion spun = Quat::AngleAxis(Random::Range(0.0f, 360.0f), hit.normal) * onSurface;
  GameObject* fx = Instantiate(effect, hit.point, spun);
  if (!fx) return;
  fx->transform()->SetParent(hit.collider->transform(), true);
  Object::Destroy(fx, impactLifetime);
}

void raycastfire::fireMelee() {
  const Vector3 direction = SpreadDirection(kMeleeSpread);
  RaycastHit hit;
  if (!Physics::Raycast(transform()->position(), direction, hit, kMeleeRange, mask)) return;
  GameObject* target = hit.collider ? hit.collider->gameObject() : nullptr;
  if (!target) return;
  const std::string tag = target->tag;
  const Ref<Collider> struck(hit.collider);
  if (Rigidbody* body = hit.rigidbody()) body->AddForce(direction * kMeleeForce);
  target->SendMessageUpwards("Damage", kMeleeDamage);
  if (!struck || struck->destroyPending()) return;
  PlaceImpact(IsFlesh(tag) ? impactmeleeBlood : impactmelee, hit);
}

void raycastfire::Update() {
  GP_UIManagerScript* ui = GP_UIManagerScript::instance.get();
  Animator* cross = crossHair.get();
  RaycastHit hit;
  const bool hitSomething =
      Physics::Raycast(transform()->position(), transform()->forward(), hit, range, mask);
  GameObject* seen = hitSomething && hit.collider ? hit.collider->gameObject() : nullptr;
  if (isAutoFire) {
    // Open sky keeps the last decision: a target that steps out of the ray keeps being shot
    // at until the ray lands on something else.
    if (!seen || !ui) return;
    const bool enemy = seen->layer == game::kLayerEnemies;
    if (cross) cross->SetBool("isFire", enemy);
    startFire = enemy;
    ui->SetCrossHairOnEnemy(enemy);
    return;
  }
  if (cross) cross->SetBool("isFire", isFireBtnPressed);
  if (!seen || !ui) return;
  if (seen->layer == game::kLayerEnemies) {
    ui->SetCrossHairOnEnemy(true);
  } else {
    ui->SetCrossHairOnEnemy(false);
    ui->SetCrossHairOnCompanion(seen->layer == game::kLayerCompanions);
  }
}
