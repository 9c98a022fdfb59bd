#pragma once
// The story campaign's content: the fifty levels' kinds and descriptions (one table for the
// menu and the gameplay scene), the story layouts laid out in the compound, the story menu's
// screens, and the game intro.
#include <array>
#include <vector>

#include "engine/Engine.h"
#include "game/story/StoryModeType.h"

class GameManagerScript;
class GP_UIManagerScript;
class MainMenuHandler;

namespace content {

// The levels in button order: the five objective kinds in turn, every tenth a boss fight.
const std::vector<Story_Lvldata>& StoryLevelTable();
// Whether story level `index` ends with the boss.
bool IsBossLevel(int index);
// The level's time limit and the plant's hold-out: both tighten as the levels go on.
float StoryTimeLimit(int index);
float StoryHoldOut(int index);

// The story layouts of the compound, woken instead of the episode placement when the menu
// launched a story level.
struct LevelData;
void BuildStoryLevels(const LevelData& level, GameManagerScript* session, GP_UIManagerScript* ui);

// The mode cards on the mode-selection screen and the level select on the story screen.
void BuildStoryMenu(engine::Transform* modeSelect, engine::Transform* storyScreen,
                    MainMenuHandler* handler);

inline constexpr const char* kGameIntroScene = "GameIntro";
// The virtual button the bomb-plant level's hold button drives.
inline constexpr const char* kPlantButton = "Plant";
void BuildGameIntro(engine::Scene& scene);

}  // namespace content
