#pragma once
// The matchmaking lobby on the main menu: looks like online matchmaking but is all local. Two
// team lists fill in a name every half second of real time, a 10 s countdown on game time
// follows, then the chosen battleground loads. The names go to the match through the menu
// holder.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "game/tdm/PlayerInfo.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

class EnvSelectionScript;

class MultiplayerHandlerScript : public engine::Behaviour {
  ENGINE_COMPONENT(MultiplayerHandlerScript, engine::Behaviour)

 public:
  static constexpr float kRevealSeconds = 0.5f;
  static constexpr const char* kMenuScene = "_MainMenu";

  std::vector<PlayerInfo> BOTS;
  std::vector<PlayerInfo> TeamBluePlayers, TeamRedPlayers;
  int playerInTeamA = 4;
  int playerInTeamB = 4;
  std::string ownPlayerName;
  std::vector<engine::Ref<engine::Text>> teamBluePlayersName, teamRedPlayersName;
  std::vector<engine::Sprite> RandomImages;
  std::vector<engine::Ref<engine::Image>> AssingingImages;
  engine::Ref<engine::GameObject> findingMatchObj;
  engine::Ref<engine::Text> findingMatchText;
  engine::Ref<engine::Text> countDown;
  int counter = 10;
  engine::Ref<engine::GameObject> btnStart;
  engine::Ref<engine::CanvasGroup> header;
  std::vector<std::string> sceneNames;
  int rEnv = 0;
  std::vector<int> numbers;
  bool isCompleteAssigning = false;
  // The battleground's entry price is paid when the match starts (none set: free).
  engine::Ref<EnvSelectionScript> envSelection;

  static void DeclareOperations(engine::OperationBuilder<MultiplayerHandlerScript>& ops);

  void OnEnable() override;

  void BtnStartOnClick() { StartGameplay(); }
  void StartGameplay();
  int GenerateUniqueRandomNumber();
  void SetEnv();

 private:
  engine::Routine Reveal(bool blue);
  engine::Routine Searching();
  engine::Routine CountDownRoutine();
  bool ShowCount();
  PlayerInfo DrawBot() const;
  void FillTeams();
  int countdownStart_ = 10;
  bool countdownStarted_ = false;
};
