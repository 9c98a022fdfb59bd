#pragma once
// The numbers the whole game agrees on: physics layers, enemy kinds, the menus' modes, the
// campaign's length and the order the game's managers wake in. Game, platform stand-ins, content
// and the apps all read them from here, so a layer or a mode is never spelled twice.
// Header-only and engine-free: the platform layer may include it and nothing else of game/.

namespace game {

// Physics layers the game gives meaning to (0..31; the engine names only 0 and 2).
inline constexpr int kLayerDefault = 0;
inline constexpr int kLayerIgnoreRaycast = 2;  // effects and shells: never in the line of fire
inline constexpr int kLayerPlayer = 8;
inline constexpr int kLayerBots = 12;  // the game's own bots (game/ai/drovane)
inline constexpr int kLayerEnemies = 14;
inline constexpr int kLayerCompanions = 24;
inline constexpr int kLayerEnemySpawnPoints = 26;
// Layers whose colliders are only ever found by queries (the spawner's overlap finds the spawn
// points): no other layer touches them, so the step never pairs a soldier with the point it
// stands on.
inline constexpr int kQueryOnlyLayers[] = {kLayerEnemySpawnPoints};
// A layer as a query mask bit.
constexpr int LayerBit(int layer) {
  return 1 << layer;
}

// The soldier kinds, in the order the session's `Enemies` templates hold them.
inline constexpr int kEnemyPistol = 0;
inline constexpr int kEnemyShotgun = 1;
inline constexpr int kEnemyAssault = 2;
inline constexpr int kEnemyBoss = 3;
inline constexpr int kEnemyRifle = 4;
inline constexpr int kEnemyKinds = 5;

// The menu holder's `selectedMode`. No holder (a gameplay scene loaded on its own) is solo.
inline constexpr int kModeSolo = 0;             // an episode mission
inline constexpr int kModeTeamDeathmatch = 1;   // five against five
inline constexpr int kModeEnvironmentGrid = 2;  // a laid-out mission of the environment grid

// Missions per episode, numbered from 0; the last one has no next mission in its episode.
inline constexpr int kMissionsPerEpisode = 50;
inline constexpr int kLastMission = kMissionsPerEpisode - 1;

// Execution order of every component that does not run at the engine's default (0): lower runs
// first in every lifecycle call. No two share a value, so no order rests on creation order.
namespace exec_order {
// The menu holder, before anything that reads it.
inline constexpr int kPersistenceHolder = -1000;
// The sound façade, so menus and sessions can play through it in their Awake.
inline constexpr int kSoundManager = -900;
// The story gate wakes the launched story level's layout before anything looks for placements.
inline constexpr int kStoryLevelGate = -700;
// The episode spawner works out the enemy count the session and the UI read.
inline constexpr int kEpisodeModeHandler = -600;
// The mode gate switches the laid-out missions on before the placement and the session look.
inline constexpr int kSelectedModeGate = -590;
// The mission layout picks its level before the session wakes.
inline constexpr int kLevelPlacement = -550;
// The in-game UI, then the session manager: the order the gameplay scene has always woken them in.
inline constexpr int kInGameUI = -510;
inline constexpr int kGameManager = -500;
// The main menu after the default components its screens are made of.
inline constexpr int kMainMenu = 50;
// The menu screens that show what the menu handler manages, after it, in the order the menu
// scene has always built them.
inline constexpr int kProfileScreen = 60;
inline constexpr int kCountrySelection = 61;
inline constexpr int kWeaponSelection = 62;
// The main-thread queue of the ads SDK, after every ordinary update of the frame.
inline constexpr int kThreadDispatcher = 1000000;
}  // namespace exec_order

}  // namespace game
