#pragma once
// A soldier's projectile: flies straight at `speed`, sweeping the path it covers each frame,
// and on its first hit tells the hit object by named messages. It never hits its shooter.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/ActiveList.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"

namespace tactical_ai {

class Bullet : public engine::Behaviour {
  ENGINE_COMPONENT(Bullet, engine::Behaviour)

 public:
  float speed = 90.0f;
  float damage = 10.0f;
  float lifeTime = 3.0f;
  int mask = engine::Physics::DefaultRaycastLayers;
  std::string damageMethodName = "Damage";
  std::string hitDetection = "RecordhitByEnemyID";
  // Hits on objects with this tag pass nothing on.
  std::string friendlyTag = "Enemy";
  // The visible round; a bullet without one is a silent tracer-less shot.
  engine::Ref<engine::GameObject> model;
  // Colliders of this hierarchy are flown through.
  engine::Ref<engine::Transform> shooter;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  bool hasHit() const { return hit_; }
  // The rounds in the air, oldest first: what a listener hears without searching the scene.
  static const std::vector<Bullet*>& Live() { return live_.items(); }

 protected:
  // What the first hit does; the game layer adds its attribution around the damage.
  virtual void Impact(const engine::RaycastHit& hit);
  // The hit object's root carries the tag "Player".
  static bool IsPlayer(engine::GameObject* go);

 private:
  float born_ = 0.0f;
  bool hit_ = false;
  static inline engine::ActiveList<Bullet> live_;
};

}  // namespace tactical_ai
