// The autopilot's screens: the privacy notice, the menu's way to a mission (or the team match's
// lobby), the offers and reward boxes it turns down or opens, and the results it leaves from.
#include <algorithm>
#include <string>

#include "apps/autopilot/Autopilot.h"
#include "apps/autopilot/AutopilotHelpers.h"
#include "game/frontend/EpisodeMissionSelectionScript.h"
#include "game/session/GameManagerScript.h"
#include "platform/consent/Consent.h"
#include "platform/mobile_ads/MobileAds.h"

using namespace engine;

namespace drovane {
using namespace pilot;

namespace {
// A full-screen ad covers the game until it closes (as a player, the autopilot sees it).
bool AdOnScreen() {
  return mobile_ads::MobileAds::Get().showing().active;
}
}  // namespace
GameObject* Autopilot::Screen(std::string_view path) {
  for (RememberedScreen& r : screens_)
    if (r.path == path) {
      if (!UIAutomation::IsAt(r.object.get(), path)) r.object = UIAutomation::FindAny(path);
      return r.object.get();
    }
  GameObject* go = UIAutomation::FindAny(path);
  screens_.push_back({std::string(path), go});
  return go;
}

bool Autopilot::ChooseOnMissionScreen() {
  const std::string episode = "MissionSelection/Episodes/Episode_" + std::to_string(targetEpisode_);
  if (!episodeChosen_) {
    if (!Shown("MenuCanvas/MissionSelection/Episodes")) {
      Tap("MissionSelection/Missions/ChangeEpisode");
      return false;
    }
    if (!UIAutomation::CanClick(episode)) {
      Note("episode " + std::to_string(targetEpisode_ + 1) +
           " is locked; playing what the list offers");
      targetMission_ = -1;
      return false;
    }
    episodeChosen_ = Tap(episode);
    return false;
  }
  const std::string mission =
      "MissionSelection/Missions/Mission_" + std::to_string(targetMission_ + 1);
  if (!UIAutomation::CanClick(mission)) {
    Note("mission " + std::to_string(targetMission_ + 1) +
         " is locked; playing the newest open one");
    targetMission_ = -1;
    return false;
  }
  return Tap(mission);
}

bool Autopilot::ChooseOnGrid() {
  if (!Shown("MenuCanvas/EnvironmentGrid")) {
    Tap(Shown("MenuCanvas/Map") ? "MenuCanvas/Map/Environments" : "MenuCanvas/TopBar/Map");
    return false;
  }
  if (!environmentChosen_) {
    const std::string button =
        "MenuCanvas/EnvironmentGrid/Environment" + std::to_string(gridEnvironment_ + 1);
    if (!UIAutomation::FindAny(button)) {
      Note("the grid has no environment " + std::to_string(gridEnvironment_ + 1));
      gridEnvironment_ = -1;
      return false;
    }
    environmentChosen_ = Tap(button);
    return false;
  }
  GameObject* panel = UIAutomation::FindAny("MenuCanvas/EnvironmentGrid/Grid");
  auto* grid = panel ? panel->GetComponent<EpisodeMissionSelectionScript>() : nullptr;
  if (!grid) return false;
  // Page on to the mission's page, as a player would.
  const int page = targetMission_ / std::max(1, grid->multiplier);
  if (grid->countScreenIndex != page) {
    Tap(grid->countScreenIndex < page ? "Grid/Paging/Next" : "Grid/Paging/Previous");
    return false;
  }
  const std::string button =
      "Pages/Screen_" + std::to_string(page + 1) + "/" + std::to_string(targetMission_ + 1);
  if (!UIAutomation::CanClick(button)) {
    Note("grid mission " + std::to_string(targetMission_ + 1) + " is locked; nothing to play");
    gridEnvironment_ = -1;
    return false;
  }
  return Tap(button);
}

void Autopilot::DriveScreens(const std::string& scene) {
  if (scene == "Splash") {
    // The consent form covers the notice until it is answered; a player agrees.
    if (consent::ConsentInformation::Get().formOpen()) {
      Tap("DrovaneMediation/ConsentCanvas/ConsentForm/Accept");
      return;
    }
    Tap("SplashCanvas/PrivacyPanel/Accept");
    return;
  }
  if (scene == "_MainMenu") {
    if (enteredMission_) return;  // one mission (or match) a run
    if (options_.story) {
      DriveStoryMenu();
      return;
    }
    if (gridEnvironment_ >= 0) {
      if (ChooseOnGrid()) enteredMission_ = true;
      return;
    }
    const bool team = options_.teamMatch;
    if (!team && targetMission_ >= 0 && Shown("MenuCanvas/MissionSelection")) {
      if (ChooseOnMissionScreen()) enteredMission_ = true;
    } else if (team ? LobbyReady() : Shown("MenuCanvas/MissionSelection")) {
      if (Tap(team ? "MenuCanvas/Lobby/Start" : "MenuCanvas/MissionSelection/Play"))
        enteredMission_ = true;
    } else if (team && Shown("MenuCanvas/Lobby")) {
      // The teams are still filling.
    } else if (Shown("MenuCanvas/Map")) {
      if (!campaignChosen_) {
        campaignChosen_ = Tap(team ? "MenuCanvas/Map/TeamMatch" : "MenuCanvas/Map/Campaign");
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
  if (options_.teamMatch) {
    DriveTeamMatchResults();
    return;
  }
  // Missions whose reward box is still shut end on the variant with the box on top.
  const char* wonScreen = Shown("InGameUI/MissionCompleteBox") ? "InGameUI/MissionCompleteBox"
                                                               : "InGameUI/MissionComplete";
  const bool won = Shown(wonScreen);
  const bool lost = Shown("InGameUI/MissionFailed");
  // A weapon offered for a video: no, thanks.
  if (Shown("InGameUI/WeaponOffer")) Tap("InGameUI/WeaponOffer/Close");
  // The same for a special weapon lying where a soldier fell.
  if (Shown("GameplayCanvas/PickupOffer")) Tap("GameplayCanvas/PickupOffer/Close");
  if (GameObject* panel = GameManagerScript::Instance->rewardPanel.get();
      panel && panel->activeInHierarchy())
    Tap("GameplayCanvas/RewardPanel/Claim");
  if (gaveUp_ && !won && !lost) {
    // Out of rounds: pause and walk away from the mission.
    if (options_.leaveAfterResults && !left_) {
      if (Shown("InGameUI/PauseScreen")) {
        left_ = Tap("InGameUI/PauseScreen/Menu");
      } else {
        Tap("InGameUI/HUD/Pause");
      }
    }
    return;
  }
  // A reward box on the results: wait for it to open, take what it gives, then close it; the
  // results wait beneath it.
  if (won && Shown((std::string(wonScreen) + "/RewardBox").c_str())) {
    if (!missionOver_) {
      missionOver_ = missionWon_ = true;
      Note("mission complete");
    }
    const std::string screen = std::string(wonScreen) + "/RewardBox/RewardScreen/";
    // Still dropping, or the box's video is on screen.
    if (!Shown(screen.substr(0, screen.size() - 1).c_str()) || AdOnScreen()) return;
    if (Shown((screen + "Continue").c_str())) {
      Tap(screen + "Continue");
    } else if (options_.watchRewardVideo && !boxVideoAsked_) {
      boxVideoAsked_ = Tap(screen + "Claim");
    } else {
      Tap(screen + "Close");
    }
    return;
  }
  const std::string results = won ? std::string(wonScreen) : std::string("InGameUI/MissionFailed");
  DriveResults(won, lost, results + "/Menu", results + "/DoubleCash");
}

void Autopilot::DriveResults(bool won, bool lost, const std::string& leaveButton,
                             const std::string& videoButton) {
  if (!won && !lost) return;
  if (!missionOver_) {
    missionOver_ = true;
    missionWon_ = won;
    Note(won ? "mission complete" : "mission failed");
  }
  // Let the results count up, then leave for the menu (after the reward video, if asked for:
  // a full-screen ad covers the screen until it closes).
  resultsTimer_ += Time::unscaledDeltaTime();
  if (options_.watchRewardVideo && !videoButton.empty() && !videoAsked_ && resultsTimer_ > 1.0f &&
      !AdOnScreen())
    if (Tap(videoButton)) {
      videoAsked_ = true;
      Note("asks for the reward video");
    }
  const float leaveAfter = videoAsked_ ? 10.0f : 3.5f;
  if (options_.leaveAfterResults && resultsTimer_ > leaveAfter && !AdOnScreen() && !left_)
    left_ = Tap(leaveButton);
}

}  // namespace drovane
