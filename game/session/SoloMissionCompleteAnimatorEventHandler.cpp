/*
 * Passes the count-up steps to the results screen in the scene. The three Add methods can be
 * called from outside, or Beats calls them in turn: kills, headshots, reward.
 */
#include "game/session/SoloMissionCompleteAnimatorEventHandler.h"

#include "game/session/MissionCompleteHandlerScript.h"
#include "game/session/MissionFailedHandlerScript.h"

using namespace engine;

// Looked up again at each step, with the victory screen preferred; null when neither is found, and
// the step is skipped.
SoloResultsScreen* SoloMissionCompleteAnimatorEventHandler::Screen() {
  if (auto* victory = FindObjectOfType<MissionCompleteHandlerScript>()) return victory;
  return FindObjectOfType<MissionFailedHandlerScript>();
}

void SoloMissionCompleteAnimatorEventHandler::OnEnable() {
  if (runWithoutAnimation) StartCoroutine(Beats());
}

Routine SoloMissionCompleteAnimatorEventHandler::Beats() {
  // Waits in real time, so a slowed or stopped time scale does not delay the steps; a beat of 0.5
  // puts them at 0.5, 1.0 and 1.5 seconds.
  co_await WaitForSecondsRealtime{beatSeconds};
  AddKillCounter();
  co_await WaitForSecondsRealtime{beatSeconds};
  AddHeadshotCounter();
  co_await WaitForSecondsRealtime{beatSeconds};
  AddRewardCounter();
}

void SoloMissionCompleteAnimatorEventHandler::AddKillCounter() {
  if (SoloResultsScreen* s = Screen()) s->AddKills();
}
void SoloMissionCompleteAnimatorEventHandler::AddHeadshotCounter() {
  if (SoloResultsScreen* s = Screen()) s->AddHeadshot();
}
void SoloMissionCompleteAnimatorEventHandler::AddRewardCounter() {
  if (SoloResultsScreen* s = Screen()) s->AddReward();
}
