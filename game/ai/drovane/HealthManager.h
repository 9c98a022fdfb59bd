#pragma once
// Hit points of a bot (or of any object bots' bullets can kill): every hit counts double, and
// the killer is handed a new goal.
#include <string>

#include "engine/Engine.h"
#include "game/ai/drovane/bulletinfo.h"

namespace DrovaneAI {

class HealthManager : public engine::Behaviour {
  ENGINE_COMPONENT(HealthManager, engine::Behaviour)

 public:
  int TotalHealth = 200;
  engine::Ref<engine::GameObject> EffectOnZeroHealth;
  float Health = 0.0f;
  bool ShowLogs = true;
  // Who killed this one, for the arena's tallies (none for a bullet's first step).
  engine::Ref<BaseEnemy> killedBy;
  bool dead = false;
  int hitsTaken = 0;
  float firstHitTime = -1.0f;  // game time of the first hit, for the time it took to die

  static void DeclareOperations(engine::OperationBuilder<HealthManager>& ops);

  void Start() override;
  void Damage(bulletinfo info);
  void ApplyDamage(bulletinfo info);
  void OnDeath(bulletinfo info);
  void DestroyAfterDeath();
  static void SetLayerRecursively(engine::GameObject* object, int layer);
  void ShowDebug(const std::string& text) const;

 private:
  engine::Ref<BaseEnemy> hub_;
};

}  // namespace DrovaneAI
