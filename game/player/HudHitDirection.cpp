/*
 * Each late update turns the indicator's last bearing into a point on the circle; with no
 * indicator the mark is hidden.
 */
#include "game/player/HudHitDirection.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "platform/tactical_ai/HitDirectionIndicator.h"

using namespace engine;

void HudHitDirection::LateUpdate() {
  RectTransform* m = mark.get();
  if (!m) return;
  const tactical_ai::HitDirectionIndicator* i = indicator.get();
  const bool show = i && i->showing();
  if (show) {
    const float b = i->lastBearing() * Mathf::Deg2Rad;
    // Bearing 90 gives sin 1 and cos 0, so at radius 150 the mark sits at (150, 0).
    m->anchoredPosition = {radius * std::sin(b), radius * std::cos(b)};
  }
  if (m->gameObject()->activeSelf() != show) m->gameObject()->SetActive(show);
}
