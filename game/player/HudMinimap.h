#pragma once
// The HUD's minimap: the soldiers around the player as dots on a square panel, the player's
// heading up. The dots are a pool the content builds (one Image each); the live soldiers'
// registry is read each frame, so there is no scene search and nothing is allocated.
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Color.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class HudMinimap : public engine::Behaviour {
  ENGINE_COMPONENT(HudMinimap, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> player;
  // The panel the dots sit on (they are its children, anchored at its centre).
  engine::Ref<engine::RectTransform> panel;
  std::vector<engine::Ref<engine::Image>> dots;
  // Metres from the player to the panel's edge.
  float range = 40.0f;
  engine::Color enemyColor{0.95f, 0.2f, 0.15f, 1.0f};
  engine::Color friendColor{0.3f, 0.6f, 1.0f, 1.0f};

  void LateUpdate() override;

  // Where a point of the world shows on the panel (canvas units from its centre, heading up);
  // false when it lies beyond the range.
  static bool PanelPoint(const engine::Transform& player, const engine::Vector3& world, float range,
                         const engine::Vector2& halfSize, engine::Vector2* out);
  // The same, with the player's world-to-local matrix worked out once for every dot.
  static bool PanelPoint(const engine::Matrix4x4& toPlayer, const engine::Vector3& world,
                         float range, const engine::Vector2& halfSize, engine::Vector2* out);
};
