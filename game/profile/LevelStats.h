#pragma once
// Per-mission enemy data handed to episode spawning.
#include <string>

struct LevelStats {
  std::string LevelNo;
  int enemiesInLevel = 0;
  // The mission's enemy count is drawn instead of fixed.
  bool isRandonEnemies = false;

  LevelStats() = default;
  LevelStats(std::string levelNo, int enemies, bool randomEnemies)
      : LevelNo(std::move(levelNo)), enemiesInLevel(enemies), isRandonEnemies(randomEnemies) {}
  void FillInfo(int enemies) { enemiesInLevel = enemies; }
};
