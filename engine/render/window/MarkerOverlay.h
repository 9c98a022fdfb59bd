#pragma once
// The HUD's navigation markers in the window: a ring at each marked point with its distance
// beneath, drawn over the level and under nothing else. It reads only where the markers are.
#include <vector>

#include "engine/render/ScreenMarker.h"

namespace engine {

// Between ImGui::NewFrame and ImGui::Render. Returns how many were drawn.
int DrawScreenMarkers(const std::vector<ScreenMarker>& markers, float width, float height);

}  // namespace engine
