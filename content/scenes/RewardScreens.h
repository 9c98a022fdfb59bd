#pragma once
// The rewards' content: the daily calendar screen of the menu (with its hub button) and the
// reward box on the results of the missions that have one.
#include "engine/Engine.h"

class MainMenuHandler;
class GP_UIManagerScript;

namespace content {

// The calendar screen under `root`, and the button on the hub that opens it; returns the screen
// for its slot among the menu's screens.
engine::GameObject* BuildDailyRewardScreen(engine::Transform* root, engine::Transform* hub,
                                           MainMenuHandler* menu);
// The menu's reward-case manager (the free-coins video).
void BuildMenuRewardCases(MainMenuHandler* menu);

// The reward box over the results variant `boxScreen` (its opening, then the reward screen),
// and the scene's reward-case manager, which routes the in-game videos of `ui` and the box.
void BuildRewardBox(engine::Transform* boxScreen, GP_UIManagerScript* ui);

}  // namespace content
