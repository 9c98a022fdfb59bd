/*
 * Keeps the grenade button in step with the stored stock. A click charges the store and blocks the
 * button; the base class then runs the cool-down, which ends by calling Refresh, and that reads
 * the stock again and unblocks the button if any is left. A reward comes back through the same
 * refresh.
 */
#include "game/player/GrenadeThrowHandlerScript.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/profile/PrefsKeys.h"
#include "game/rewards/RewardCaseManager.h"

using namespace engine;

void GrenadeThrowHandlerScript::DeclareOperations(
    OperationBuilder<GrenadeThrowHandlerScript>& ops) {
  ops.Add("OnGrenadeClick", &GrenadeThrowHandlerScript::OnGrenadeClick);
  ops.Add("RefreshGrenadeStatus", &GrenadeThrowHandlerScript::RefreshGrenadeStatus);
  ops.Add("OnBtnAdsAdd", &GrenadeThrowHandlerScript::OnBtnAdsAdd);
  ops.Add("AfterReward", &GrenadeThrowHandlerScript::AfterReward);
}

const char* GrenadeThrowHandlerScript::StockKey() const {
  return prefs_keys::haveGrenades;
}

void GrenadeThrowHandlerScript::Awake() {
  Instance = this;
  grenadeCounter = PlayerPrefs::GetInt(StockKey());
  if (grenadeCounter == 0) SetBlocked(true);
  DrawCount();
}

void GrenadeThrowHandlerScript::DrawCount() {
  if (Text* t = grenadeCounterTM.get()) t->text = std::to_string(grenadeCounter);
}

void GrenadeThrowHandlerScript::RefreshGrenadeStatus() {
  grenadeCounter = PlayerPrefs::GetInt(StockKey());
  if (grenadeCounter != 0) {
    SetReady();
  } else {
    SetBlocked(true);
  }
  DrawCount();
}

// With 3 in stock a click stores 2 and starts the cool-down; with 1 it stores 0 and offers the
// refill at once.
void GrenadeThrowHandlerScript::OnGrenadeClick() {
  grenadeCounter -= 1;
  // Blocking also empties the filler, which the cool-down fills from its current level, so this
  // has to come before StartCoolDown.
  SetBlocked(false);
  if (grenadeCounter >= 0) PlayerPrefs::SetInt(StockKey(), PlayerPrefs::GetInt(StockKey()) - 1);
  if (grenadeCounter > 0) {
    StartCoolDown();
  } else {
    // The last one: no cool-down, the refill instead.
    SetBlocked(true);
  }
  DrawCount();
}

void GrenadeThrowHandlerScript::RequestRefillVideo(RewardCaseManager& cases) {
  cases.grenadeThrowHandlerScript = this;
  cases.ShowReward_Gernades();
}
