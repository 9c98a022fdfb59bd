/*
 * Offers one weapon at a time in return for rewarded videos. OnEnable resumes the offer kept in
 * the persistent holder or draws a new one, WatchVideo asks for a video, and OnVideoWatched turns
 * it into a loan or a step of the countdown. The entry r gives the ownership key, and ShowEntry
 * derives trailWeaponID from it, so ShowEntry must follow a change of r. The holder carries the
 * entry and the countdown from one showing to the next, while a stored trial key remembers that a
 * weapon was lent before.
 */
#include "game/frontend/WeaponTrailHandlerScript.h"

#include "engine/ui/Text.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/rewards/RewardCaseManager.h"
#include "game/session/GP_UIManagerScript.h"

using namespace engine;
namespace k = prefs_keys;

void WeaponTrailHandlerScript::DeclareOperations(OperationBuilder<WeaponTrailHandlerScript>& ops) {
  ops.Add("UpdateTextVideoCount", &WeaponTrailHandlerScript::UpdateTextVideoCount);
  ops.Add("OnVideoWatched", &WeaponTrailHandlerScript::OnVideoWatched);
  ops.Add("EnableLetsTryButton", &WeaponTrailHandlerScript::EnableLetsTryButton);
  ops.Add("LetsTry", &WeaponTrailHandlerScript::LetsTry);
  ops.Add("WeaponOnTrialContinue", &WeaponTrailHandlerScript::WeaponOnTrialContinue);
  ops.Add("UnlockSelectedWeaponAfterVideos",
          &WeaponTrailHandlerScript::UnlockSelectedWeaponAfterVideos);
  ops.Add("WatchVideo", &WeaponTrailHandlerScript::WatchVideo);
}

// r is drawn over trailWeapons but looked up in weaponTags, so the two lists need the same length
// and order.
std::string WeaponTrailHandlerScript::Key() const {
  return r >= 0 && r < static_cast<int>(weaponTags.size()) ? weaponTags[static_cast<std::size_t>(r)]
                                                           : std::string();
}

void WeaponTrailHandlerScript::OnEnable() {
  auto* holder = MMDataPersistenceHolderScript::Instance.get();
  // An offer is resumed only while the weapon is still lent and videos are left to watch;
  // otherwise a new one is drawn.
  if (!holder || !holder->isTrailWeapon || holder->reEquipedAdsCount == 0) {
    DrawTrialWeapon();
    return;
  }
  // Restoring r also restores Key(). With isTrail false below, the next video counts down instead
  // of lending for free.
  r = holder->trailWeaponOrgID;
  ShowEntry(r);
  if (Text* h = headerTag_1.get()) h->text = kUnlockHeader;
  UpdateTextVideoCount(holder->reEquipedAdsCount);
  isTrail = false;
}

void WeaponTrailHandlerScript::DrawTrialWeapon() {
  auto* holder = MMDataPersistenceHolderScript::Instance.get();
  if (holder) {
    // Reset ahead of the empty-list return, so an old loan ends even when there is nothing to
    // draw.
    holder->isTrailWeapon = false;
    holder->reEquipedAdsCount = kVideosToOwn;
  }
  if (trailWeapons.empty()) return;
  isTrail = true;
  // Owned weapons are drawn again, at most kDraws times, after which the last entry drawn is
  // shown. The limit keeps the loop finite for a player who owns them all.
  for (int draw = 0; draw < kDraws; ++draw) {
    r = Random::Range(0, static_cast<int>(trailWeapons.size()));
    if (PlayerPrefs::GetInt(Key()) != 0) continue;  // owned already: draw again
    // Lent before, so there is no second free loan: the weapon starts at the full countdown of 11
    // videos.
    if (PlayerPrefs::GetInt(k::Trial(Key())) != 0) {
      if (Text* h = headerTag_1.get()) h->text = kUnlockHeader;
      UpdateTextVideoCount(kVideosToOwn);
      isTrail = false;
    }
    break;
  }
  ShowEntry(r);
  if (holder) holder->trailWeaponOrgID = r;
}

void WeaponTrailHandlerScript::ShowEntry(int entry) {
  for (int i = 0; i < static_cast<int>(trailWeapons.size()); ++i)
    if (GameObject* w = trailWeapons[static_cast<std::size_t>(i)].get()) w->SetActive(i == entry);
  // An entry without an index leaves trailWeaponID as it was, so trailWeaponIDs has to cover the
  // whole of trailWeapons.
  if (entry >= 0 && entry < static_cast<int>(trailWeaponIDs.size()))
    trailWeaponID = trailWeaponIDs[static_cast<std::size_t>(entry)];
}

void WeaponTrailHandlerScript::UpdateTextVideoCount(int count) {
  if (Text* t = watchVideoCount.get()) t->text = "Watch " + std::to_string(count) + " Video";
}

void WeaponTrailHandlerScript::EnableLetsTryButton() {
  if (Text* h = headerTag_1.get()) h->text = kCongratulation;
  // Makes a later draw of this weapon start with the countdown instead of a free loan.
  PlayerPrefs::SetInt(k::Trial(Key()), 1);
  if (GameObject* b = btnWatchVideo.get()) b->SetActive(false);
  if (GameObject* b = btnLetsTry.get()) b->SetActive(true);
}

void WeaponTrailHandlerScript::WatchVideo() {
  RewardCaseManager* cases = RewardCaseManager::instance.get();
  if (!cases) {
    Log::Info("trial: no reward videos in this scene");
    return;
  }
  cases->weaponTrailHandlerScript = this;
  cases->ShowReward_WeaponTrial();
}

void WeaponTrailHandlerScript::OnVideoWatched() {
  auto* holder = MMDataPersistenceHolderScript::Instance.get();
  if (!holder) return;
  // A fresh trial: the first video lends the weapon. After that every video counts down the
  // ones still needed, and the last makes the weapon the player's.
  if (isTrail) {
    isTrail = false;
    EnableLetsTryButton();
    return;
  }
  // From 11, a video leaves 10 and lends the weapon again; the one that takes 1 to 0 unlocks it.
  // The first video of a fresh trial returned above uncounted, so such a weapon takes 12 if the
  // loan is never broken off.
  if (holder->reEquipedAdsCount > 0) --holder->reEquipedAdsCount;
  UpdateTextVideoCount(holder->reEquipedAdsCount);
  if (holder->reEquipedAdsCount == 0)
    UnlockSelectedWeaponAfterVideos();
  else
    EnableLetsTryButton();
}

// Besides lending the weapon, isTrailWeapon is what lets the next OnEnable resume the countdown.
void WeaponTrailHandlerScript::Borrow() {
  if (auto* holder = MMDataPersistenceHolderScript::Instance.get()) {
    holder->isTrailWeapon = true;
    holder->trailWeaponID = trailWeaponID;
    --holder->trailMissionCount;
  }
}

void WeaponTrailHandlerScript::LetsTry() {
  // The loan has to be in the holder before the next level is asked for.
  Borrow();
  if (GP_UIManagerScript* ui = GP_UIManagerScript::instance.get()) ui->OnBtnNextLevelCkick();
}

void WeaponTrailHandlerScript::WeaponOnTrialContinue() {
  Borrow();
}

// Stores ownership under the entry's tag and equips the weapon by writing its index to the primary
// key, replacing the previous choice.
void WeaponTrailHandlerScript::UnlockSelectedWeaponAfterVideos() {
  PlayerPrefs::SetInt(Key(), 1);
  PlayerPrefs::SetInt(k::PrimaryWeaponID, trailWeaponID);
  if (GameObject* b = btnWatchVideo.get()) b->SetActive(false);
  if (Text* h = headerTag_1.get()) h->text = kCongratulation;
  if (GameObject* tag = unlockWeaponTag.get()) tag->SetActive(true);
}
