/*
 * Projects points of the level onto the screen for HUD markers. Elements join one static list when
 * enabled and leave it when disabled. LateUpdate walks that list and writes distance and positions
 * into each element; OnScreenMarkers reads those results, so call it after LateUpdate.
 */
#include "platform/hud_markers/HudNavigation.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace hud_markers {

// The list holds raw pointers, so an element has to leave through OnDisable before it is
// destroyed.
std::vector<HudNavigationElement*>& HudNavigationSystem::Elements() {
  static std::vector<HudNavigationElement*> elements;
  return elements;
}

void HudNavigationSystem::OnScreenMarkers(std::vector<ScreenMarker>& out) {
  for (const HudNavigationElement* e : Elements())
    if (e->onScreen) out.push_back({{e->viewportPosition.x, e->viewportPosition.y}, e->distance});
}

void HudNavigationSystem::Awake() {
  if (!Instance) Instance = this;
}

void HudNavigationSystem::LateUpdate() {
  Camera* cam = PlayerCamera.get();
  Transform* player = PlayerController.get();
  for (HudNavigationElement* e : Elements()) {
    const Vector3 at = e->transform()->position();
    e->distance = player ? Vec3::Distance(player->position(), at) : 0.0f;
    // Cleared first, so that without an active camera the indicator is hidden below.
    e->onScreen = false;
    if (cam && cam->isActiveAndEnabled()) {
      e->screenPosition = cam->WorldToScreenPoint(at);
      // x 960 in a view 1920 wide gives 0.5; the max keeps a zero-sized view from dividing by
      // zero.
      e->viewportPosition = {
          e->screenPosition.x / static_cast<float>(std::max(1, cam->pixelWidth)),
          e->screenPosition.y / static_cast<float>(std::max(1, cam->pixelHeight)),
          e->screenPosition.z};
      e->onScreen = e->screenPosition.z > 0.0f && e->screenPosition.x >= 0.0f &&
                    e->screenPosition.x <= static_cast<float>(cam->pixelWidth) &&
                    e->screenPosition.y >= 0.0f &&
                    e->screenPosition.y <= static_cast<float>(cam->pixelHeight);
    }
    if (RectTransform* rt = e->indicator.get()) {
      rt->gameObject()->SetActive(e->onScreen);
      if (e->onScreen) rt->anchoredPosition = {e->screenPosition.x, e->screenPosition.y};
    }
  }
}

void HudNavigationElement::OnEnable() {
  auto& all = HudNavigationSystem::Elements();
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void HudNavigationElement::OnDisable() {
  auto& all = HudNavigationSystem::Elements();
  std::erase(all, this);
  // LateUpdate no longer visits a disabled element, so its widget is hidden here.
  if (RectTransform* rt = indicator.get()) rt->gameObject()->SetActive(false);
}

}  // namespace hud_markers
