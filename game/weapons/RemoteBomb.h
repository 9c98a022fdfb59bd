#pragma once
// The placed remote charge: set off by the detonator, it blows after its own delay.
#include "engine/Engine.h"

class RemoteBomb : public engine::Behaviour {
  ENGINE_COMPONENT(RemoteBomb, engine::Behaviour)

 public:
  float waitdetonate = 1.0f;
  engine::Prefab explosion;
  // Who set it off, for the kill report.
  int attackerID = -1;

  static void DeclareOperations(engine::OperationBuilder<RemoteBomb>& ops);
  engine::Routine explode();
  bool detonating() const { return detonating_; }

 private:
  bool detonating_ = false;
};
