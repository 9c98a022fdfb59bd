#pragma once
// In-world navigation markers on the HUD: each HudNavigationElement marks a point of the level;
// the scene's HudNavigationSystem projects the shown ones through its player camera each frame
// and measures them from its player transform, and moves the element's indicator widget there
// (hidden while the point is behind the camera).
#include <vector>

#include "engine/Engine.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace hud_markers {

class HudNavigationElement;

class HudNavigationSystem : public engine::Behaviour {
  ENGINE_COMPONENT(HudNavigationSystem, engine::Behaviour)

 public:
  static inline engine::Ref<HudNavigationSystem> Instance;

  engine::Ref<engine::Transform> PlayerController;
  engine::Ref<engine::Camera> PlayerCamera;

  void Awake() override;
  void LateUpdate() override;

  // The elements shown now, kept by their own enable and disable calls.
  static std::vector<HudNavigationElement*>& Elements();
};

class HudNavigationElement : public engine::Behaviour {
  ENGINE_COMPONENT(HudNavigationElement, engine::Behaviour)

 public:
  engine::Ref<engine::RectTransform> indicator;  // optional
  // Written by the system each frame.
  engine::Vector3 screenPosition{0, 0, 0};
  bool onScreen = false;
  float distance = 0.0f;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace hud_markers
