/*
 * Keeps a single holder alive across scene loads and runs the coin counters as coroutines on it.
 * Stored coins and shown text are separate: AddTotalCoins writes the balance itself, while
 * ReductCash touches the text only.
 */
#include "game/profile/MMDataPersistenceHolderScript.h"

#include "engine/ui/Text.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/profile/CheckedPrefs.h"
#include "game/profile/PrefsKeys.h"
#include "game/profile/ProfileCounters.h"

using namespace engine;

void MMDataPersistenceHolderScript::Awake() {
  if (Instance && Instance.get() != this) {
    // The holder of the first menu scene lives for the whole run; later copies step aside.
    Destroy(gameObject());
    // Going on would hand Instance to the copy that is being destroyed.
    return;
  }
  Instance = this;
  DontDestroyOnLoad(gameObject());
}

Routine MMDataPersistenceHolderScript::AddTotalCoins(int amount, Ref<Text> achievedCoinsTM) {
  const int step = CountStep(amount);
  // Stored before the first wait, so an interrupted count-up cannot lose coins.
  PlayerPrefs::SetInt(prefs_keys::haveCoins,
                      profile_counters::WrappingAdd(checked_prefs::Coins(), amount));
  // An amount of 250 gives steps of 25: ten passes, about half a second.
  for (int counted = 0; counted < amount; counted += step) {
    if (auto* sound = SoundManagerScript::Instance.get()) sound->TriggerCoinSFX();
    co_await WaitForSecondsRealtime{0.05f};
    // Looked up again after each wait, as the label may have gone with its scene.
    if (Text* text = achievedCoinsTM.get())
      text->text = std::to_string(ParseIntOrZero(text->text) + step);
  }
}

void MMDataPersistenceHolderScript::ReductAmountM(int amount, Ref<Text> achievedCoinsTM) {
  StartCoroutine(ReductCash(amount, achievedCoinsTM));
}

Routine MMDataPersistenceHolderScript::ReductCash(int amount, Ref<Text> achievedCoinsTM) {
  const int step = CountStep(amount);
  for (int counted = 0; counted < amount; counted += step) {
    co_await WaitForSecondsRealtime{0.05f};
    if (Text* text = achievedCoinsTM.get())
      text->text = std::to_string(ParseIntOrZero(text->text) - step);
  }
}

void MMDataPersistenceHolderScript::PopupInAppReview() {
  if (PlayerPrefs::GetInt(prefs_keys::GameIsRated) != 0) return;
  if (GameObject* popup = rateUsPopUP.get()) popup->SetActive(true);
}

void MMDataPersistenceHolderScript::DesignLevel(int maxLevel) {
  // Cleared first, so a repeated call replaces the list; a maxLevel of 2 yields Level_1 and
  // Level_2.
  MissionData.clear();
  for (int i = 1; i <= maxLevel; ++i)
    MissionData.emplace_back("Level_" + std::to_string(i), 0, true);
}
