#pragma once
// The HUD's hit-direction mark: while the player's indicator shows a hit, a mark sits on a
// circle around the crosshair on the side the shot came from (straight up: from ahead).
#include "engine/Engine.h"

namespace engine {
class RectTransform;
}
namespace tactical_ai {
class HitDirectionIndicator;
}

class HudHitDirection : public engine::Behaviour {
  ENGINE_COMPONENT(HudHitDirection, engine::Behaviour)

 public:
  engine::Ref<tactical_ai::HitDirectionIndicator> indicator;
  engine::Ref<engine::RectTransform> mark;
  // Canvas units from the crosshair to the mark.
  float radius = 150.0f;

  void LateUpdate() override;
};
