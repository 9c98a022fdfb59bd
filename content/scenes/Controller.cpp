// The player-controls scene loaded beside every gameplay scene (touch controls and HUD).
#include "content/Builders.h"
#include "content/Content.h"

using namespace engine;

namespace content {

void BuildController(Scene&) {
  Canvas* canvas = MakeCanvas("ControllerCanvas", 10);
  MakeScreen("TouchControls", canvas->transform(), true);
}

}  // namespace content
