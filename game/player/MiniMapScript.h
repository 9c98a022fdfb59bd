#pragma once
// The minimap camera: stays above the player at its own height, looking straight down with
// the player's heading.
#include "engine/Engine.h"

class MiniMapScript : public engine::Behaviour {
  ENGINE_COMPONENT(MiniMapScript, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> player;

  void LateUpdate() override;
};
