/*
 * Turns a claimed calendar day into a visible reward and a credit in the store. OnDayClaimed opens
 * the panel, hides the models of earlier claims and passes a valid day to Grant, which sets the
 * weapon key before it credits the coins.
 */
#include "game/rewards/DailyRewardsHook.h"

#include "game/profile/PrefsKeys.h"
#include "game/profile/ProfileCounters.h"
#include "game/rewards/DailyRewardTable.h"

using namespace engine;

void DailyRewardsHook::OnDayClaimed(int day) {
  if (GameObject* panel = claimPanel.get()) panel->SetActive(true);
  for (auto& model : rewardModels)
    if (model) model->SetActive(false);
  // Day 1 becomes index 0 and pays 1000 coins; day 8 becomes 7, which has no row, so the panel
  // stays open without a model.
  const int d = day - 1;
  if (!daily_reward::ForIndex(d)) {
    Log::Warning("daily reward: the calendar claimed day ", day, ", which pays nothing");
    return;
  }
  Grant(d);
  if (d < static_cast<int>(rewardModels.size()))
    if (GameObject* model = rewardModels[static_cast<std::size_t>(d)].get()) model->SetActive(true);
}

void DailyRewardsHook::Grant(int d) {
  const daily_reward::DayReward* reward = daily_reward::ForIndex(d);
  if (!reward) return;
  if (reward->weaponKey) PlayerPrefs::SetInt(reward->weaponKey, 1);
  // Once: the menu's count-up credits the store itself and animates its counter.
  Component* menu = mainMenu.get();
  // A false result counts as not credited, so the coins are added here instead. Exactly one of the
  // two paths may pay.
  if (!menu || !menu->CallOperation("AddRewardAmount_2", reward->coins)) {
    PlayerPrefs::SetInt(
        prefs_keys::haveCoins,
        profile_counters::WrappingAdd(PlayerPrefs::GetInt(prefs_keys::haveCoins), reward->coins));
  }
}
