#pragma once
// Registers every scene and template of the game with a runtime. The boot scene is kBootScene.
#include "engine/core/Runtime.h"

namespace content {

inline constexpr const char* kBootScene = "Splash";
inline constexpr const char* kMainMenuScene = "_MainMenu";
inline constexpr const char* kControllerScene = "Controller";
// The gameplay scenes, in the order of the menu holder's episode scene list.
inline constexpr const char* kGameplayScenes[] = {"Env_1", "Env_2"};

// The team-deathmatch battlegrounds, in the order of the lobby's battleground buttons.
inline constexpr const char* kBattlegroundScenes[] = {"Battleground_A", "Battleground_B",
                                                      "Battleground_C"};

void RegisterContent(engine::Runtime& runtime);

// Scene builders (one file each under content/scenes/).
void BuildSplash(engine::Scene& scene);
void BuildMainMenu(engine::Scene& scene);
void BuildController(engine::Scene& scene);
void BuildEnv1(engine::Scene& scene);
void BuildBattlegroundA(engine::Scene& scene);
void BuildBattlegroundB(engine::Scene& scene);
void BuildBattlegroundC(engine::Scene& scene);
// The compound reached by air: the plane drop, then vehicles among parked dummies.
void BuildEnv2(engine::Scene& scene);
// Stand-ins for the armory and the tutorial environment until those scenes are built.
void BuildWeaponSelection(engine::Scene& scene);
void BuildWarhouseEnvironment(engine::Scene& scene);
// The persistent ad package (once per run; the boot scene makes it).
void BuildMediationPackage();

// The bot arena: two groups of the game's own bots; `bots` of them in all.
inline constexpr const char* kArenaScene = "Env_Arena";
struct ArenaOptions {
  int bots = 8;
  // The level as the player plays it (the player, the session and its screens); the headless
  // battle leaves them out and lets the bots fight alone.
  bool player = true;
};
// The arena's place among the environments of the menu's grid (the holder's scene list).
inline constexpr int kArenaEnvironment = 3;
inline ArenaOptions arenaOptions;
void BuildArena(engine::Scene& scene);

}  // namespace content
