#pragma once
// The first level's kit: the pickup the session drops where the player kills, supplies lying
// about, land mines, an explosive barrel, the shelling beyond the walls, the kill feed and the
// mission clock.

class GameManagerScript;

namespace content {

struct LevelData;

void BuildEnv1Kit(const LevelData& level, GameManagerScript* session);

}  // namespace content
