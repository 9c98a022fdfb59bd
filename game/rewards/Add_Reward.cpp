/*
 * Decides what the selected mission's reward box shows and grants. Enabling the screen runs a
 * claim without a video, which grants at once for mission 0 and otherwise shows the model and may
 * offer the video; AfterReward then takes the same path with the grant allowed. credited_ lasts
 * across these passes, while nothingLeft_ is worked out anew in each and must be set by GiveReward
 * before ClaimReward chooses the buttons.
 */
#include "game/rewards/Add_Reward.h"

#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/profile/ProfileCounters.h"

using namespace engine;
namespace k = prefs_keys;

namespace {
int SelectedMission() {
  // With no holder the mission reads as 0, the one whose box is free.
  auto* h = MMDataPersistenceHolderScript::Instance.get();
  return h ? h->selectedMission : 0;
}
void AddStock(const char* key, int amount) {
  // A stock at the integer limit stays there instead of turning negative.
  PlayerPrefs::SetInt(key, profile_counters::SaturatingAdd(PlayerPrefs::GetInt(key), amount));
}
}  // namespace

bool Add_Reward::HasBox(int mission) {
  return mission == 0 || mission == 2 || mission == 6 || mission == 8;
}

bool Add_Reward::GetRewardDone() {
  return PlayerPrefs::GetInt(k::CReward(SelectedMission())) != 0;
}

void Add_Reward::SetRewardDone() {
  PlayerPrefs::SetInt(k::CReward(SelectedMission()), 1);
}

void Add_Reward::OnEnable() {
  credited_ = false;
  ClaimReward(false);
}

void Add_Reward::ClaimReward(bool Value) {
  const int mission = SelectedMission();
  CanGiveReward = Value || mission == 0;  // the first mission's box is free
  GiveReward();
  // Nothing to win (no box, or its weapon owned already) offers no video for it.
  const bool offer = !CanGiveReward && !nothingLeft_ && HasBox(mission);
  if (GameObject* b = ClaimBtn.get()) b->SetActive(offer);
  if (GameObject* b = ContinueBtn.get()) b->SetActive(!offer);
}

void Add_Reward::ShowModel(int index) {
  // An index outside the list, such as -1, hides every model.
  for (int i = 0; i < static_cast<int>(Models.size()); ++i)
    if (GameObject* m = Models[static_cast<std::size_t>(i)].get()) m->SetActive(i == index);
}

void Add_Reward::GiveReward() {
  const int mission = SelectedMission();
  nothingLeft_ = false;
  // A second completed video for the same showing grants nothing more.
  const bool grant = CanGiveReward && !credited_;
  auto weapon = [&](const char* key, int model) {
    // A weapon owned before this showing leaves nothing to win. Once credited_ is set, the weapon
    // may be owned because this showing gave it, so a repeated call keeps its model up instead of
    // hiding it.
    if (PlayerPrefs::GetInt(key) != 0 && !credited_) {
      nothingLeft_ = true;
      ShowModel(-1);
      return;
    }
    ShowModel(model);
    if (grant) {
      PlayerPrefs::SetInt(key, 1);
      credited_ = true;
    }
  };
  switch (mission) {
    case 0:
      WinReward = Reward::Grenade;
      ShowModel(0);
      if (grant) AddStock(k::haveGrenades, 2);
      break;
    case 2:
      WinReward = Reward::Gun;
      weapon("smg3", 1);
      break;
    case 6:
      WinReward = Reward::Med_Nade;
      ShowModel(0);
      if (grant) {
        AddStock(k::haveGrenades, 2);
        AddStock(k::haveHealthKit, 2);
      }
      break;
    case 8:
      WinReward = Reward::Gun1;
      weapon("doublepistol", 3);
      break;
    default:
      ShowModel(-1);
      break;
  }
  // Marks the grenade and medkit boxes of missions 0 and 6 as paid; the weapon branch has already
  // done so when it pays.
  if (grant) credited_ = true;
  if (HasBox(mission)) SetRewardDone();
}
