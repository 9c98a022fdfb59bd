// The autopilot in story levels: it takes the story mode's current level from the menu, watches
// a cutscene for a moment and skips it, and goes for the objective as a person would: walks into
// the zone (the bomb, the flag, the hostage's room) and stays there, or holds the button beside
// the charge to plant it,
// shooting at whoever shows up meanwhile. A level without a zone is played as a fight.
#include <cstdio>

#include "apps/autopilot/Autopilot.h"
#include "apps/autopilot/AutopilotHelpers.h"
#include "content/scenes/StoryLevels.h"
#include "engine/ui/UIAutomation.h"
#include "game/player/PlayerPickUpItemScript.h"
#include "game/session/GameManagerScript.h"
#include "game/story/StoryMode_handler.h"
#include "game/story/mode_CaptureFlag.h"

using namespace engine;

namespace drovane {
using namespace pilot;
namespace {

std::string LevelButton(int index) {
  char path[64];
  std::snprintf(path, sizeof path, "MenuCanvas/StoryMode/Levels/Content/Level%02d", index + 1);
  return path;
}

}  // namespace

void Autopilot::DriveStoryMenu() {
  if (Shown("MenuCanvas/StoryMode")) {
    if (Shown("MenuCanvas/StoryMode/Play")) {
      if (Tap("MenuCanvas/StoryMode/Play")) enteredMission_ = true;
      return;
    }
    // The button marked as the current level.
    for (int i = 0; i < story::kStoryLevelCount; ++i)
      if (Shown(LevelButton(i) + "/Current")) {
        Tap(LevelButton(i));
        return;
      }
    Tap(LevelButton(0));
  } else if (Shown("MenuCanvas/GameModes")) {
    Tap("MenuCanvas/GameModes/StoryCard");
  } else if (Shown("MenuCanvas/Map")) {
    Tap("MenuCanvas/Map/Back");
  } else {
    Tap("MenuCanvas/TopBar/Map");
  }
}

void Autopilot::FindObjective() {
  objective_ = nullptr;
  objectiveKind_ = -1;
  countdownNoted_ = objectiveNoted_ = false;
  StoryMode_handler* handler = StoryMode_handler::Instance.get();
  if (!handler) return;
  objectiveKind_ = static_cast<int>(handler->CurrentMode);
  switch (handler->CurrentMode) {
    case StoryModeType::BombDiffuse:
    case StoryModeType::CaptureFlag:
    case StoryModeType::RescueMission:
      if (auto* zone = FirstLive(mode_CaptureFlag::Live())) objective_ = zone->gameObject();
      break;
    case StoryModeType::BombPlant:
      if (auto* bomb = FirstLive(PlayerPickUpItemScript::Live())) objective_ = bomb->gameObject();
      break;
    default:
      break;
  }
  Note(std::string("objective: ") + StoryModeName(handler->CurrentMode) +
       (objective_ ? " at its zone" : ", a fight"));
}

bool Autopilot::DriveCutscene(InputState& input, float dt) {
  if (!Shown("CutsceneCanvas")) {
    cutsceneWatched_ = 0.0f;
    return false;
  }
  input.ReleaseAll();
  cutsceneWatched_ += dt;
  if (cutsceneWatched_ > options_.watchCutsceneSeconds && Shown("CutsceneCanvas/Skip") &&
      Tap("CutsceneCanvas/Skip"))
    cutsceneWatched_ = 0.0f;
  return true;
}

bool Autopilot::ObjectiveGoal(Vector3& goal) {
  GameObject* target = objective_.get();
  if (!target || !target->activeInHierarchy()) return false;
  if (auto* zone = target->GetComponent<mode_CaptureFlag>()) {
    if (zone->fail_Compelet) return false;
    // A glance at the bomb's clock.
    if (!countdownNoted_ && objectiveKind_ == static_cast<int>(StoryModeType::BombDiffuse) &&
        zone->staytime > 0.0f && zone->staytime < 60.0f) {
      countdownNoted_ = true;
      Note("the bomb reads " + UIAutomation::ReadText("StoryCanvas/Countdown/Time") + "; hurrying");
    }
  } else if (auto* bomb = target->GetComponent<PlayerPickUpItemScript>();
             !bomb || bomb->isComplete) {
    return false;
  }
  goal = target->transform()->position();
  goal.y = 0.0f;
  return true;
}

void Autopilot::DriveObjective(InputState& input, Transform* eye, const Sighting* target,
                               const Vector3& goal, float dt) {
  if (!objectiveNoted_) {
    objectiveNoted_ = true;
    Note("going for the objective");
  }
  input.SetButton(InputNames::Jump, false);
  input.SetButton(InputNames::Reload, false);
  SetCrouch(input, false);
  float yawError = 0.0f, pitchError = 0.0f;
  if (target) {
    // Shoot back on the way, but keep going: the clock is the enemy here.
    Fight(input, eye, *target, dt);
  } else {
    HoldFire(input);
  }
  const bool walking = WalkTo(input, eye, goal, dt, 0.6f);
  // The hold button shows beside the charge: keep a thumb on it until the charge is taken.
  input.SetButton(content::kPlantButton, !walking && Shown("StoryCanvas/PlantButton"));
  if (!target) {
    if (walking) {
      Steer(input, eye, eye->position() + walk_.dir * 10.0f, dt, yawError, pitchError);
    } else {
      // In the zone: stand and watch around.
      TurnBy(input, 60.0f, -hand_.pitch, dt);
    }
  }
}

}  // namespace drovane
