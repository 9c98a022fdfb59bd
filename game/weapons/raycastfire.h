#pragma once
// The player's hit-scan shot, shared by every firearm: casts the rays, sends "Damage", counts
// headshots, hands the last enemy's shot to the slow-motion bullet, places tracers and impact
// effects, and each frame drives auto-fire and the crosshair.
#include "engine/Engine.h"

namespace engine {
class Animator;
struct RaycastHit;
}  // namespace engine
class GameManagerScript;

class raycastfire : public engine::Behaviour {
  ENGINE_COMPONENT(raycastfire, engine::Behaviour)

 public:
  engine::Prefab slomoBullet;
  // Copied from the drawn weapon.
  float force = 500.0f;
  float damage = 50.0f;
  float range = 100.0f;
  int projectilecount = 1;
  float inaccuracy = 0.02f;
  int mask = ~0;
  engine::Prefab tracer;
  engine::Ref<engine::Transform> currentmuzzle;
  engine::Prefab impactnormal, impactconcrete, impactwood, impactblood, impactwater, impactmetal,
      impactglass, impactmelee, impactmeleeBlood, impactnodecal;
  engine::Ref<GameManagerScript> GM;
  int playerID = 0;
  // The first shot component that woke and still exists: its id is the player's, which every
  // death compares with who hit the soldier.
  static inline engine::Ref<raycastfire> PlayerShot;
  bool isAutoFire = false;
  bool startFire = false;
  engine::Ref<engine::Animator> crossHair;
  bool isFireBtnPressed = false;
  // The drawn weapon's smoke point (where a slow-motion bullet starts); none while holstered.
  engine::Ref<engine::Transform> Position;
  bool isOneHS = false;
  // How long a tracer and an impact effect stay before they are removed.
  float tracerLifetime = 0.05f;
  float impactLifetime = 5.0f;

  static constexpr float kHeadshotDamage = 1000.0f;
  static constexpr float kHeadshotForce = 2000.0f;
  static constexpr float kHeadshotWindow = 1.5f;

  static void DeclareOperations(engine::OperationBuilder<raycastfire>& ops);

  void Awake() override;
  void Update() override;

  void fire();
  void firebullet();
  void fireMelee();

 private:
  engine::Vector3 SpreadDirection(float spread) const;
  void PlaceImpact(const engine::Prefab& effect, const engine::RaycastHit& hit);
  engine::Routine HeadshotWindow();
  GameManagerScript* Session();
};
