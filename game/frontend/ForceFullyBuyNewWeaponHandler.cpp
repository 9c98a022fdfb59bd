/*
 * Picks at most one weapon presentation by campaign level each time the screen is enabled and
 * records it as shown; with none due, it can close itself. The ads object is off until SwitchToMM
 * turns it back on.
 */
#include "game/frontend/ForceFullyBuyNewWeaponHandler.h"

#include "game/profile/PrefsKeys.h"

using namespace engine;

void ForceFullyBuyNewWeaponHandler::DeclareOperations(
    OperationBuilder<ForceFullyBuyNewWeaponHandler>& ops) {
  ops.Add("SwitchToMM", &ForceFullyBuyNewWeaponHandler::SwitchToMM);
}

void ForceFullyBuyNewWeaponHandler::OnEnable() {
  if (GameObject* ads = adsHolder.get()) ads->SetActive(false);
  const int level = PlayerPrefs::GetInt(prefs_keys::LevelCount);
  if (level == kCQ16Level && PlayerPrefs::GetInt(kCQ16Shown) == 0) {
    if (GameObject* p = cq16Presentation.get()) p->SetActive(true);
    PlayerPrefs::SetInt(kCQ16Shown, 1);
  } else if (level == kSpectreLevel && PlayerPrefs::GetInt(kSpectreShown) == 0) {
    if (GameObject* p = spectrePresentation.get()) p->SetActive(true);
    PlayerPrefs::SetInt(kSpectreShown, 1);
  } else if (closeWhenNothingToShow) {
    SwitchToMM();
    // Closing waits a frame, so the object is not deactivated from inside its own OnEnable.
    StartCoroutine(CloseNextFrame());
  }
}

Routine ForceFullyBuyNewWeaponHandler::CloseNextFrame() {
  co_await NextFrame{};
  gameObject()->SetActive(false);
}

void ForceFullyBuyNewWeaponHandler::SwitchToMM() {
  if (GameObject* ads = adsHolder.get()) ads->SetActive(true);
}
