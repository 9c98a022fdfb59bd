#pragma once
// The result screen of a team match (victory and defeat each carry one): freezes the game,
// ranks both sides by kills, marks the best player, pays the coins of the result, counts the
// finished match, and after a countdown in real time goes back to the menu, straight into the
// next match's flow.
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "game/tdm/PlayerInfo.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class DTMManagerScript;

class TDMVictoryDefeatScript : public engine::Behaviour {
  ENGINE_COMPONENT(TDMVictoryDefeatScript, engine::Behaviour)

 public:
  static constexpr float kStepSeconds = 3.0f;
  static constexpr int kBadgeChild = 5;
  static constexpr const char* kMenuScene = "_MainMenu";

  engine::Ref<DTMManagerScript> dtmManager;
  std::vector<PlayerInfo> TeamAPlayers, TeamBPlayers;
  std::vector<engine::Ref<engine::GameObject>> TeamAListHolder, TeamBListHolder;
  std::vector<engine::Ref<engine::Text>> teamAPlayersName, teamAPlayerskill, teamAPlayersScore;
  std::vector<engine::Ref<engine::Text>> teamBPlayersName, teamBPlayerskill, teamBPlayersScore;
  engine::Ref<engine::Text> teamAtotalKills, teamBtotalKills;
  std::vector<engine::Ref<engine::GameObject>> tags;
  engine::Ref<engine::Image> taG;
  std::vector<engine::Sprite> tagsSprites;
  std::vector<engine::Ref<engine::GameObject>> TeamAWinData, TeamBWinData, DrawData;
  std::vector<engine::Ref<engine::GameObject>> objToDisable;
  engine::Ref<engine::Text> timer;
  int counter = 10;
  int high_kills = 0;
  int savehighkillID = -1;
  bool isATeam = false;
  engine::Ref<engine::GameObject> tBtnNext, Loading;

  static void DeclareOperations(engine::OperationBuilder<TDMVictoryDefeatScript>& ops);

  void OnEnable() override;

  void BtnNextTDMMatch();
  void EnableNextT();
  void EnableWinnerData(int team);
  // The coins paid for a result by the sides' totals.
  static int CoinsFor(int teamAKills, int teamBKills);

 private:
  engine::Routine CountDown();
  void FillRows(const std::vector<PlayerInfo>& team, bool teamA);
  void Banner(int tag, int picture);
  bool leaving_ = false;
};

// A label that shows both sides' kill totals wherever it is shown.
class MultiplayerResultDesplayer : public engine::Behaviour {
  ENGINE_COMPONENT(MultiplayerResultDesplayer, engine::Behaviour)

 public:
  engine::Ref<engine::Text> teamATM, teamBTM;
  void OnEnable() override;
};
