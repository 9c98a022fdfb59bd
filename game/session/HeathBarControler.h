#pragma once
// An enemy's health bar over its head: the fill follows the health, and the bar turns to the
// player while it shows.
#include "engine/Engine.h"

namespace engine {
class Image;
}
namespace tactical_ai {
class Health;
}

class HeathBarControler : public engine::Behaviour {
  ENGINE_COMPONENT(HeathBarControler, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> healthCanvas;
  engine::Ref<engine::Image> healthBar;
  float maxHealth = 0.0f;

  void Start() override;
  void Update() override;

 private:
  engine::Ref<tactical_ai::Health> health_;
  engine::Ref<engine::GameObject> player_;
};
