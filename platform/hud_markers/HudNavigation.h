#pragma once
// In-world navigation markers on the HUD: each HudNavigationElement marks a point of the level;
// the scene's HudNavigationSystem projects the shown ones through its player camera each frame
// and measures them from its player transform, and moves the element's indicator widget there
// (hidden while the point is behind the camera).
#include <vector>

#include "engine/Engine.h"
#include "engine/render/ScreenMarker.h"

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
  // Appends the markers on screen after this frame's projection, for a presenter to draw.
  static void OnScreenMarkers(std::vector<engine::ScreenMarker>& out);
};

class HudNavigationElement : public engine::Behaviour {
  ENGINE_COMPONENT(HudNavigationElement, engine::Behaviour)

 public:
  engine::Ref<engine::RectTransform> indicator;  // optional
  // Written by the system each frame.
  engine::Vector3 screenPosition{0, 0, 0};
  // The same point as a share of the camera's view (x right, y up, 0..1 while on screen), so a
  // presenter of any size can place it; z is the depth.
  engine::Vector3 viewportPosition{0, 0, 0};
  bool onScreen = false;
  float distance = 0.0f;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace hud_markers
