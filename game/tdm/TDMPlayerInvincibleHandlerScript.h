#pragma once
// About 5 s of invincibility after each respawn, shown as a draining bar: the player takes no
// damage while its object is shown.
#include "engine/Engine.h"

namespace engine {
class Image;
}

class TDMPlayerInvincibleHandlerScript : public engine::Behaviour {
  ENGINE_COMPONENT(TDMPlayerInvincibleHandlerScript, engine::Behaviour)

 public:
  static constexpr float kStepSeconds = 0.05f;
  static constexpr float kStep = 0.01f;

  engine::Ref<engine::Image> invincibleBar;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Drain();
};
