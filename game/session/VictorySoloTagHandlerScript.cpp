/*
 * Runs the end of a mission from the moment its tag is enabled: it stops game time, blanks the HUD
 * canvases, plays the matching voice line and reports the win or loss. A coroutine then waits out
 * the tag and calls TriggerMCScreen, which chooses the next screen by mode and by the state of the
 * mission's box.
 */
#include "game/session/VictorySoloTagHandlerScript.h"

#include "engine/ui/Canvas.h"
#include "game/GameConstants.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/mediation/CustomAdsScript.h"
#include "game/mediation/RandomAdsScript.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/rewards/Add_Reward.h"
#include "game/session/GP_UIManagerScript.h"

using namespace engine;

void VictorySoloTagHandlerScript::OnEnable() {
  RandomAdsScript::DontShowRandomAd = true;
  Time::SetTimeScale(0.0f);
  if (auto* ui = GP_UIManagerScript::instance.get()) ui->isGamePause = true;
  // Zero alpha only makes a canvas invisible, so interaction is switched off separately.
  for (auto& g : canvases)
    if (g) {
      g->alpha = 0.0f;
      g->interactable = false;
    }
  if (auto* sound = SoundManagerScript::Instance.get()) {
    if (isMissionFailed) {
      sound->TriggerAtMissionFailedVO();
    } else {
      sound->TriggerAtMissionComplteVO();
    }
  }
  if (MMDataPersistenceHolderScript::SelectedModeOf() != game::kModeSolo && resultPanel)
    resultPanel->SetActive(true);
  if (auto* ads = CustomAdsScript::Instance.get()) {
    ads->ShowBanner(BannerType::NONE, BannerPosition::BottomCenter, true);
    if (isMissionFailed) {
      ads->SendLevel_EndLose("normal");
    } else {
      ads->SendLevel_EndWin("normal");
    }
  }
  StartCoroutine(ShowThenResults());
}

Routine VictorySoloTagHandlerScript::ShowThenResults() {
  // The time scale is zero by now, so a wait in game time would not end.
  co_await WaitForSecondsRealtime{tagSeconds};
  TriggerMCScreen();
}

void VictorySoloTagHandlerScript::TriggerMCScreen() {
  if (MMDataPersistenceHolderScript::SelectedModeOf() != game::kModeSolo) {
    if (tdmScreen) tdmScreen->SetActive(true);
    return;
  }
  auto* holder = MMDataPersistenceHolderScript::Instance.get();
  const int mission = holder ? holder->selectedMission : 0;
  // The box screen needs a box on this mission and a reward not yet taken; otherwise the other
  // results screen is shown. Without a holder the mission counts as 0.
  if (Add_Reward::HasBox(mission) && !Add_Reward::GetRewardDone() && missionCompleteScreen) {
    missionCompleteScreen->SetActive(true);
    return;
  }
  if (missionCompleteScreen) missionCompleteScreen->SetActive(false);
  if (missionCompleteScreen1) missionCompleteScreen1->SetActive(true);
}
