/*
 * Plain value record of one ranked player; the filling constructor goes through FillInfo, and the
 * name is taken by value and moved on, so a temporary string is not copied.
 */
#pragma once
// One leaderboard entry.
#include <string>

struct PlayerRankInfo {
  int playerID = 0;
  std::string playerName;
  int playerFlagID = 0;
  int playerKills = 0;
  int playerHeadshots = 0;

  PlayerRankInfo() = default;
  PlayerRankInfo(int id, std::string name, int flag, int kills, int headshots) {
    FillInfo(id, std::move(name), flag, kills, headshots);
  }
  void FillInfo(int id, std::string name, int flag, int kills, int headshots) {
    playerID = id;
    playerName = std::move(name);
    playerFlagID = flag;
    playerKills = kills;
    playerHeadshots = headshots;
  }
};
