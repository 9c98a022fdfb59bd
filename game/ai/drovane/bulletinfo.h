#pragma once
// What a bot's bullet carries to what it hits.
#include "engine/Engine.h"

namespace DrovaneAI {

class BaseEnemy;

struct bulletinfo {
  float damage = 0.0f;
  engine::Ref<BaseEnemy> attacker;  // may be none
};

}  // namespace DrovaneAI
