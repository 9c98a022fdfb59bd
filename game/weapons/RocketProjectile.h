#pragma once
// The launcher's rocket in flight: it moves by ray tests (so it never passes through a thin
// wall at speed), drops a little, and explodes where it strikes or when its fuel runs out.
#include "engine/Engine.h"

class RocketProjectile : public engine::Behaviour {
  ENGINE_COMPONENT(RocketProjectile, engine::Behaviour)

 public:
  float speed = 60.0f;
  float drop = 2.0f;  // metres per second per second
  float lifetime = 6.0f;
  int mask = ~(1 << 2);
  engine::Prefab explosion;
  // Who fired it, named on the soldiers the blast hits (-1: nobody's).
  int attackerID = -1;

  void Start() override;
  void Update() override;

 private:
  void Explode(const engine::Vector3& at);
  engine::Vector3 velocity_{0, 0, 0};
  float age_ = 0.0f;
  bool done_ = false;
};
