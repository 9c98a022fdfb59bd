/*
 * Copies the session's kill and headshot totals, turns them into coins and animates the figures on
 * the screen's labels. TakeTotals has to run before the Add calls, since those read the fields it
 * fills. The coins are paid in full as the reward count starts, so the count-up itself is only
 * display.
 */
#include "game/session/SoloResultsScreen.h"

#include "engine/ui/Text.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/profile/CheckedPrefs.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/profile/ProfileCounters.h"
#include "game/session/GameManagerScript.h"

using namespace engine;

void SoloResultsScreen::TakeTotals() {
  mmData = MMDataPersistenceHolderScript::Instance;
  if (GameManagerScript* gm = GameManagerScript::Instance.get()) {
    tKIlls = gm->totalKilledEnemies;
    tHeadshot = gm->totalHeadshot;
  }
  // With the default multipliers, 10 kills and 2 headshots give 10 * 400 + 2 * 600 = 5200 coins.
  RewardedAmount = tKIlls * killMultiplier + tHeadshot * headshotMultiplier;
}

void SoloResultsScreen::HideAll(const std::vector<Ref<GameObject>>& objects) {
  for (auto& go : objects)
    if (go) go->SetActive(false);
}

// Each step reads the label back and adds to it, so the count goes on from whatever number the
// label already shows.
Routine SoloResultsScreen::CountUp(Ref<Text> text, int steps, int step) {
  for (int i = 0; i < steps; ++i) {
    co_await WaitForSecondsRealtime{0.05f};
    if (Text* t = text.get()) t->text = std::to_string(ParseIntOrZero(t->text) + step);
    if (auto* sound = SoundManagerScript::Instance.get()) sound->TriggerCoinSFX();
  }
}

void SoloResultsScreen::AddKills() {
  StartCoroutine(CountUp(totalKillTM, tKIlls, 1));
}
void SoloResultsScreen::AddHeadshot() {
  StartCoroutine(CountUp(headshotTM, tHeadshot, 1));
}

void SoloResultsScreen::AddReward() {
  // One payment per results screen, whichever of its animation events or partners asks.
  if (rewardPaid_) {
    Log::Info("results: the mission's coins are already paid");
    return;
  }
  rewardPaid_ = true;
  // The coins are the player's from this moment: leaving during the count keeps them.
  PlayerPrefs::SetInt(prefs_keys::haveCoins,
                      profile_counters::WrappingAdd(checked_prefs::Coins(), RewardedAmount));
  if (RewardedAmount <= 0) return;
  const int step = MMDataPersistenceHolderScript::CountStep(RewardedAmount);
  // The number of steps is rounded up so that a remainder still gets one: 1050 coins at a step of
  // 100 would take (1050 + 99) / 100 = 11.
  StartCoroutine(CountUp(achievedCoinsTM, (RewardedAmount + step - 1) / step, step));
}
