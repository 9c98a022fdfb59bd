// The autopilot's screens of a team match: the lobby's start button once both teams are full
// (the menu path to it is the campaign's, with the team mode picked on the map), and the result
// screen's next-match button once the table has been read. The match itself is a mission's.
#include "apps/autopilot/Autopilot.h"
#include "apps/autopilot/AutopilotHelpers.h"

#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"

using namespace engine;

namespace drovane {
using namespace pilot;
bool Autopilot::LobbyReady() {
  // The countdown shows once both teams are full: no need to sit through it.
  if (!Shown("MenuCanvas/Lobby")) return false;
  GameObject* countdown = Screen("MenuCanvas/Lobby/CountDown");
  Text* t = countdown ? countdown->GetComponent<Text>() : nullptr;
  return t && !t->text.empty();
}

void Autopilot::DriveTeamMatchResults() {
  const bool won = Shown("TDMResultCanvas/Victory");
  const bool lost = Shown("TDMResultCanvas/Defeat");
  DriveResults(won, lost, won ? "TDMResultCanvas/Victory/Next" : "TDMResultCanvas/Defeat/Next");
}

}  // namespace drovane
