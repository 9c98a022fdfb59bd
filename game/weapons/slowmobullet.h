#pragma once
// The slow-motion kill bullet. The shot hands it its target; the flight itself comes with the
// bullet-time work, the missions clear the running flag.
#include "engine/Engine.h"

class slowmobullet : public engine::Behaviour {
  ENGINE_COMPONENT(slowmobullet, engine::Behaviour)

 public:
  // A bullet-time sequence is running.
  static inline bool lstbult = false;
  float speed = 100.0f;
  // The enemy hit box the killing shot hit.
  engine::Ref<engine::Transform> target;
};
