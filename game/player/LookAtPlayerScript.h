#pragma once
// A billboard (a name tag, a marker) that keeps facing the player.
#include "engine/Engine.h"

class LookAtPlayerScript : public engine::Behaviour {
  ENGINE_COMPONENT(LookAtPlayerScript, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Transform> HB;

  void Awake() override;
  void Update() override;
};
