/*
 * Draws each marker as a shaded ring with a centre dot and a distance label onto ImGui's
 * background list, turning viewport fractions into window pixels first.
 */
#include "engine/render/window/MarkerOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>

namespace engine {

int DrawScreenMarkers(const std::vector<ScreenMarker>& markers, float width, float height) {
  ImDrawList* draw = ImGui::GetBackgroundDrawList();
  const ImU32 ring = IM_COL32(255, 214, 40, 235);
  const ImU32 shade = IM_COL32(0, 0, 0, 150);
  constexpr float kRadius = 14.0f;
  // The dark ring reaches 14 + 1.5 plus half its thickness of 5, which is 18 pixels, exactly this
  // margin. The label hangs below the ring and is not covered by it.
  constexpr float kMargin = kRadius + 4.0f;
  int drawn = 0;
  for (const ScreenMarker& m : markers) {
    // The view's y grows upwards, the window's downwards; a marker at the very edge stays whole.
    const ImVec2 at{std::clamp(m.viewport.x * width, kMargin, width - kMargin),
                    std::clamp((1.0f - m.viewport.y) * height, kMargin, height - kMargin)};
    draw->AddCircle(at, kRadius + 1.5f, shade, 24, 5.0f);
    draw->AddCircle(at, kRadius, ring, 24, 3.0f);
    draw->AddCircleFilled(at, 3.0f, ring);
    char label[24];
    std::snprintf(label, sizeof label, "%.0f m", m.distance);
    const ImVec2 size = ImGui::CalcTextSize(label);
    const ImVec2 text{at.x - size.x * 0.5f, at.y + kRadius + 3.0f};
    draw->AddText({text.x + 1, text.y + 1}, shade, label);
    draw->AddText(text, ring, label);
    ++drawn;
  }
  return drawn;
}

}  // namespace engine
