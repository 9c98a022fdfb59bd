/*
 * Shows Next and hides Back while the tutorial is unfinished and its marker stands at stage 0, and
 * moves the marker to stage 1 on request.
 */
#include "game/frontend/MMWeaponSelectionTutorialHandler.h"

#include "game/frontend/MMTutorial.h"
#include "game/profile/PrefsKeys.h"

using namespace engine;

void MMWeaponSelectionTutorialHandler::OnEnable() {
  if (PlayerPrefs::GetInt(prefs_keys::MMTutorial) != 0) return;
  MMTutorial* marker = MMTutorial::Instance.get();
  if (!marker || marker->sceneID != 0) return;
  if (GameObject* next = btnNext.get()) next->SetActive(true);
  if (GameObject* back = btnBack.get()) back->SetActive(false);
}

void MMWeaponSelectionTutorialHandler::ChangeSceneIDFOrTutorial() {
  if (MMTutorial* marker = MMTutorial::Instance.get()) {
    // From stage 1 on, OnEnable leaves both buttons as they are.
    marker->sceneID = 1;
  } else {
    Log::Warning("tutorial: no tutorial marker to move on");
  }
}
