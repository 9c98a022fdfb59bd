/*
 * Runs the victory screen in two parts. OnEnable takes the totals, moves the story or the campaign
 * episode forward in the saved preferences, and starts the music and the ad. The weapon offer is
 * separate: Start_VideoRewardCase draws a weapon and opens the popup, OnBtnVideoShow hands this
 * screen to the reward manager, and AfterReward records the loan. RewardToShowIndex links these
 * steps, and both AfterReward and OnBtnCancel end by closing the popup.
 */
#include "game/session/MissionCompleteHandlerScript.h"

#include "engine/ui/Button.h"
#include "game/GameConstants.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/mediation/CustomAdsScript.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/profile/ProfileCounters.h"
#include "game/rewards/RewardCaseManager.h"

using namespace engine;

void MissionCompleteHandlerScript::OnEnable() {
  TakeTotals();
  MMDataPersistenceHolderScript* holder = mmData.get();
  // Without a profile holder the mission counts as 0 and no progress is written, since both
  // branches below need the holder.
  const int mission = holder ? holder->selectedMission : 0;
  if (holder && holder->selectedMode == game::kModeSolo && holder->isStoryMode) {
    // A story level moves the story on, not the campaign episode it is played in.
    const int stored = PlayerPrefs::GetInt(prefs_keys::storymode);
    // With 3 stored, winning level 3 stores 4 and winning level 1 changes nothing; the upper bound
    // keeps the stored value from passing kStoryLevelCount.
    if (mission == stored && mission < story::kStoryLevelCount)
      PlayerPrefs::SetInt(prefs_keys::storymode, stored + 1);
    HideAll(objToDisableOnStart);
  } else if (holder && holder->selectedMode == game::kModeSolo) {
    // Each episode keeps its progress under its own key.
    const std::string key = prefs_keys::Episode(holder->selectedEpisode);
    const int stored = PlayerPrefs::GetInt(key);
    // Only winning the next mission moves the campaign on; replays leave it alone.
    if (mission == stored && mission <= game::kLastMission) PlayerPrefs::SetInt(key, stored + 1);
    // The campaign level reached: the direct-to-gameplay shortcut and the one-time new-weapon
    // presentations read it, and nothing else would ever write it.
    const int reached = profile_counters::SaturatingAdd(mission, 1);
    // The stored level only rises: winning mission 7 lifts a stored 5 to 8 but leaves a stored 10
    // as it is.
    if (PlayerPrefs::GetInt(prefs_keys::LevelCount) < reached)
      PlayerPrefs::SetInt(prefs_keys::LevelCount, reached);
    HideAll(objToDisableOnStart);
  }
  if (mission == game::kLastMission && btnNext) btnNext->SetActive(true);
  if (auto* sound = SoundManagerScript::Instance.get()) sound->TriggerMusic(2);
  if (auto* ads = CustomAdsScript::Instance.get()) ads->OnGameOver_Ad();
  if (mission == 4 && holder) holder->PopupInAppReview();
}

// Opens no popup when offline, as the offer depends on a video, or when there is no weapon to
// draw.
void MissionCompleteHandlerScript::Start_VideoRewardCase() {
  if (Application::internetReachability() == NetworkReachability::NotReachable) return;
  if (RewardWeapons.empty()) return;
  RewardToShowIndex = Random::Range(0, static_cast<int>(RewardWeapons.size()));
  if (auto& shown = RewardWeapons[static_cast<std::size_t>(RewardToShowIndex)].ObjectToShow)
    shown->SetActive(true);
  // The listeners capture a Ref and test it before calling, instead of holding a bare pointer to
  // this screen.
  Ref<MissionCompleteHandlerScript> self(this);
  if (Button* cancel = BtnCancel.get()) {
    // Old listeners go first, or opening the offer twice would run the handler twice for one
    // press.
    cancel->onClick.RemoveAllListeners();
    cancel->onClick.AddListener([self] {
      if (self) self->OnBtnCancel();
    });
  }
  if (Button* watch = BtnVideoShow.get()) {
    watch->onClick.RemoveAllListeners();
    watch->onClick.AddListener([self] {
      if (self) self->OnBtnVideoShow();
    });
  }
  for (auto* go : {RewardsWeaponBase.get(), RewardCameraHolder.get(), RewardUiPopUp.get()})
    if (go) go->SetActive(true);
}

void MissionCompleteHandlerScript::OnBtnVideoShow() {
  RewardCaseManager* cases = RewardCaseManager::instance.get();
  if (!cases) {
    Log::Warning("results: no reward videos in this scene; the weapon offer cannot play");
    return;
  }
  // Two results screens share the scene: the reward goes to the one that asked.
  cases->missionCompleteHandlerScript = this;
  // Must come after the assignment above, so that the manager already knows which screen asked
  // when the video is requested.
  cases->ShowReward_OnWinMission();
}

// Marks the drawn weapon as borrowed in the profile holder, then closes the offer even if there is
// no holder.
void MissionCompleteHandlerScript::AfterReward() {
  if (MMDataPersistenceHolderScript* holder = mmData.get()) {
    holder->isTrailWeapon = true;
    if (RewardToShowIndex >= 0 && RewardToShowIndex < static_cast<int>(RewardWeapons.size()))
      holder->trailWeaponID = RewardWeapons[static_cast<std::size_t>(RewardToShowIndex)].Id;
  }
  OnBtnCancel();
}

// Hides the drawn weapon as well as the popup; the range test covers an empty weapon list, where
// index 0 is not valid.
void MissionCompleteHandlerScript::OnBtnCancel() {
  if (RewardToShowIndex >= 0 && RewardToShowIndex < static_cast<int>(RewardWeapons.size()))
    if (auto& shown = RewardWeapons[static_cast<std::size_t>(RewardToShowIndex)].ObjectToShow)
      shown->SetActive(false);
  for (auto* go : {RewardsWeaponBase.get(), RewardCameraHolder.get(), RewardUiPopUp.get()})
    if (go) go->SetActive(false);
}
