#pragma once
// The slow-motion kill bullet. Only its running flag exists so far; the missions clear it.
#include "engine/Engine.h"

class slowmobullet : public engine::Behaviour {
  ENGINE_COMPONENT(slowmobullet, engine::Behaviour)

 public:
  // A bullet-time sequence is running.
  static inline bool lstbult = false;
};
