/*
 * Places one pooled dot per living soldier in range and hides the dots left over. LateUpdate takes
 * the player's matrix once, and PanelPoint uses it to turn each soldier's position into a panel
 * position or reject it. The count of dots used so far links the two halves: dots below it were
 * placed this frame, and those from it on are switched off.
 */
#include "game/player/HudMinimap.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/tactical_ai/Soldier.h"

using namespace engine;

bool HudMinimap::PanelPoint(const Transform& player, const Vector3& world, float range,
                            const Vector2& halfSize, Vector2* out) {
  return PanelPoint(player.worldToLocalMatrix(), world, range, halfSize, out);
}

bool HudMinimap::PanelPoint(const Matrix4x4& toPlayer, const Vector3& world, float range,
                            const Vector2& halfSize, Vector2* out) {
  if (range <= 0.0f) return false;
  const Vector3 local = Vector3(toPlayer * Vector4(world, 1.0f));
  const Vector2 flat{local.x, local.z};
  // The test is per axis, so the area shown is a square: at range 40, a soldier 35 to the side and
  // 35 ahead still shows.
  if (std::fabs(flat.x) > range || std::fabs(flat.y) > range) return false;
  *out = flat / range * halfSize;
  // With range 40 and a half size of 100, a point 10 right and 20 ahead lands at (25, 50).
  return true;
}

void HudMinimap::LateUpdate() {
  const Transform* p = player.get();
  const RectTransform* area = panel.get();
  // Stays 0 without a player or panel, so the last loop then hides every dot.
  std::size_t used = 0;
  if (p && area) {
    const Vector2 half = glm::max(area->sizeDelta * 0.5f, Vector2(0.0f, 0.0f));
    const Matrix4x4 toPlayer = p->worldToLocalMatrix();
    for (const tactical_ai::Soldier* s : tactical_ai::Soldier::Live()) {
      if (used == dots.size()) break;
      // Templates and pooled soldiers wait inactive: only the ones in the fight count.
      if (!s || !s->isActiveAndEnabled() || s->state() == tactical_ai::SoldierState::Dead) continue;
      Vector2 at;
      if (!PanelPoint(toPlayer, s->transform()->position(), range, half, &at)) continue;
      Image* dot = dots[used].get();
      if (!dot) continue;
      ++used;
      // A soldier is hostile if it lists the player's tag among its enemies.
      const bool hostile =
          std::find(s->enemyTags.begin(), s->enemyTags.end(), "Player") != s->enemyTags.end();
      dot->color = hostile ? enemyColor : friendColor;
      if (auto* rt = dot->GetComponent<RectTransform>()) rt->anchoredPosition = at;
      if (!dot->gameObject()->activeSelf()) dot->gameObject()->SetActive(true);
    }
  }
  for (std::size_t i = used; i < dots.size(); ++i)
    if (Image* dot = dots[i].get(); dot && dot->gameObject()->activeSelf())
      dot->gameObject()->SetActive(false);
}
