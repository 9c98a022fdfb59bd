#pragma once
// One participant of a team match, and the numbers the match, the lobby and the results agree
// on. Kept here in one place until the game's shared table takes them.
#include <string>
#include <utility>

namespace tdm {

// First side to this many kills wins; also the divisor of the result bars.
inline constexpr int kKillLimit = 50;
inline constexpr float kPlayerRespawnDelay = 5.0f;
inline constexpr float kBotRespawnDelay = 10.0f;
inline constexpr float kResultScreenDelay = 2.0f;
// Participants per side in the lobby (the player included on the blue side).
inline constexpr int kTeamSize = 5;
// The lobby seats the player at this index of the blue list, so it is the player's index in
// team A's roster and the identity the player's shots carry. Companions take the other indices,
// so a companion's bullet can never pass for the player's.
inline constexpr int kPlayerRosterIndex = 1;
// The lobby's own record of the player.
inline constexpr int kLobbyPlayerID = 56;
// Coins the result pays.
inline constexpr int kWinCoins = 5000;
inline constexpr int kDrawCoins = 3500;
inline constexpr int kLossCoins = 2500;

}  // namespace tdm

struct PlayerInfo {
  int playerID = 0;
  std::string playerName;
  int playerKills = 0;
  int playerDeaths = 0;

  PlayerInfo() = default;
  PlayerInfo(int id, std::string name) : playerID(id), playerName(std::move(name)) {}

  // The flag picture is the lobby's decoration only; it is not kept.
  void FillInfo(int id, const std::string& name, int /*flag*/, int kills, int deaths) {
    playerID = id;
    playerName = name;
    playerKills = kills;
    playerDeaths = deaths;
  }
};
