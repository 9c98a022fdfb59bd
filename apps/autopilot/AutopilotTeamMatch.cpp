// The autopilot's way through a team match: into the lobby from the menu's map, the start
// button once both teams are full, the match itself (the mission driver), and the result
// screen's next-match button once the table has been read.
#include "apps/autopilot/Autopilot.h"

#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"
#include "game/session/GameManagerScript.h"

using namespace engine;

namespace drovane {
namespace {

bool Showing(const char* path) {
  GameObject* go = UIAutomation::FindAny(path);
  return go && go->activeInHierarchy();
}

std::string TextAt(const char* path) {
  GameObject* go = UIAutomation::FindAny(path);
  Text* t = go ? go->GetComponent<Text>() : nullptr;
  return t ? t->text : "";
}

}  // namespace

void Autopilot::DriveTeamMatchScreens(const std::string& scene) {
  if (scene == "Splash") {
    Tap("SplashCanvas/PrivacyPanel/Accept");
    return;
  }
  if (scene == "_MainMenu") {
    if (enteredMission_) return;  // one match a run
    if (Showing("MenuCanvas/Lobby")) {
      // The countdown shows once both teams are full: no need to sit through it.
      if (!TextAt("MenuCanvas/Lobby/CountDown").empty() && Tap("MenuCanvas/Lobby/Start"))
        enteredMission_ = true;
    } else if (Showing("MenuCanvas/Map")) {
      if (!teamChosen_) {
        teamChosen_ = Tap("MenuCanvas/Map/TeamMatch");
      } else {
        Tap("MenuCanvas/Map/Play");
      }
    } else {
      Tap("MenuCanvas/TopBar/Map");
    }
    return;
  }
  if (!GameManagerScript::Instance) return;
  enteredMission_ = true;
  const bool won = Showing("TDMResultCanvas/Victory");
  const bool lost = Showing("TDMResultCanvas/Defeat");
  DriveResults(won, lost, won ? "TDMResultCanvas/Victory/Next" : "TDMResultCanvas/Defeat/Next");
}

}  // namespace drovane
