#pragma once
// A thrown grenade: a rigid body that bounces where it is thrown and blows up when its fuse has
// burnt down, leaving the blast in its place.
#include "engine/Engine.h"

class GrenadeFuse : public engine::Behaviour {
  ENGINE_COMPONENT(GrenadeFuse, engine::Behaviour)

 public:
  float fuseTime = 3.0f;
  engine::Prefab explosion;
  // Who threw it, handed to the blast for the kill report (-1: nobody's).
  int attackerID = -1;

  void Start() override;

 private:
  engine::Routine Burn();
};
