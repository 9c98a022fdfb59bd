/*
 * Rolls a content each time the drop is enabled and hands it over when the player touches it. A
 * plain content goes straight from PickUpGunCheck to NormalPickUp. A special one, with video
 * rewards on, opens an offer that nearly stops game time; it ends in OnBtnCancel, or in
 * AfterReward, which gives the content first and then closes the offer the same way. weaponID is
 * the state they all share, and -1 means there is nothing to take.
 */
#include "game/player/InGameWeaponPickupScript.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/player/GrenadeThrowHandlerScript.h"
#include "game/player/HealthKitHandlerScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/profile/ProfileCounters.h"
#include "game/rewards/RewardCaseManager.h"
#include "game/weapons/weaponselector.h"

using namespace engine;
namespace k = prefs_keys;

namespace {
void SetActive(const Ref<GameObject>& go, bool on) {
  if (GameObject* g = go.get()) g->SetActive(on);
}
// Game time while the offer of a special weapon is up.
constexpr float kOfferTimeScale = 0.0001f;
}  // namespace

void InGameWeaponPickupScript::DeclareOperations(OperationBuilder<InGameWeaponPickupScript>& ops) {
  ops.Add("PickUpGunCheck", &InGameWeaponPickupScript::PickUpGunCheck);
  ops.Add("NormalPickUp", &InGameWeaponPickupScript::NormalPickUp);
  ops.Add("OnBtnVideoShow", &InGameWeaponPickupScript::OnBtnVideoShow);
  ops.Add("OnBtnCancel", &InGameWeaponPickupScript::OnBtnCancel);
  ops.Add("AfterReward", &InGameWeaponPickupScript::AfterReward);
}

void InGameWeaponPickupScript::Awake() {
  // The search runs only when no selector was assigned.
  if (!wSelector) wSelector = FindObjectOfType<weaponselector>();
}

void InGameWeaponPickupScript::Start() {
  if (!HasVideoRewardWeapons) return;
  // The listeners hold a Ref and test it on each click, so a click that comes after this object is
  // gone does nothing.
  Ref<InGameWeaponPickupScript> self(this);
  if (Button* b = BtnVideoShow.get())
    b->onClick.AddListener([self] {
      if (self) self->OnBtnVideoShow();
    });
  if (Button* b = BtnCancel.get())
    b->onClick.AddListener([self] {
      if (self) self->OnBtnCancel();
    });
}

bool InGameWeaponPickupScript::IsSpecial(int content) const {
  return std::find(SpecialWeaponsId.begin(), SpecialWeaponsId.end(), content) !=
         SpecialWeaponsId.end();
}

void InGameWeaponPickupScript::OnEnable() {
  Roll();
}

void InGameWeaponPickupScript::OnDisable() {
  // OnTriggerEnter ignores a negative content, so a hidden drop can't be taken.
  weaponID = -1;
}

void InGameWeaponPickupScript::Roll() {
  const int r = Random::Range(0, 100);
  // The upper bound is exclusive: r from 31 to 99, 69 rolls in 100, gives content 4 or 5, and the
  // other 31 give 0 to 3.
  weaponID = r > 30 ? Random::Range(4, 6) : Random::Range(0, 4);
  if (IsSpecial(weaponID)) {
    // The allowance is spent when a special is rolled, not when it is taken, and it isn't refilled
    // here. Once it is used up, the roll is replaced by one from 0 to 3.
    if (NumberOfSpecialWeapons <= 0) {
      weaponID = Random::Range(0, 4);
    } else {
      NumberOfSpecialWeapons -= 1;
    }
  }
  // Everything is switched off first, since the last roll may have left another model showing; the
  // effect goes off and on again so that it starts afresh.
  SetActive(pickupEffect, false);
  SetActive(VideoWeaponShowObj, false);
  for (auto& m : weaponModels)
    SetActive(m, false);
  SetActive(pickupEffect, true);
  // A special content shows the video marker in place of its model, which appears once the offer
  // opens.
  if (IsSpecial(weaponID)) {
    SetActive(VideoWeaponShowObj, true);
  } else {
    ShowModel(weaponID, true);
  }
}

void InGameWeaponPickupScript::ShowModel(int content, bool on) {
  if (content >= 0 && content < static_cast<int>(weaponModels.size()))
    SetActive(weaponModels[static_cast<std::size_t>(content)], on);
}

void InGameWeaponPickupScript::OnTriggerEnter(Collider* other) {
  if (other && other->CompareTag("Player") && weaponID >= 0) PickUpGunCheck();
}

void InGameWeaponPickupScript::PickUpGunCheck() {
  if (!HasVideoRewardWeapons || !IsSpecial(weaponID)) {
    NormalPickUp();
    return;
  }
  // Offline, the drop stays where it is with its content unchanged, and game time keeps running.
  if (Application::internetReachability() == NetworkReachability::NotReachable) {
    SetActive(NetErrorUiPopUp, true);
    return;
  }
  // Every way out of the offer must go through OnBtnCancel, which sets the time scale back to 1.
  Time::SetTimeScale(kOfferTimeScale);
  SetActive(VideoWeaponShowObj, false);
  ShowModel(weaponID, true);
  SetActive(RewardUiPopUp, true);
  SetActive(RewardCameraHolder, true);
}

void InGameWeaponPickupScript::OnBtnVideoShow() {
  RewardCaseManager* cases = RewardCaseManager::instance.get();
  if (!cases) return;
  // Several drops may offer a video: the one whose offer is open is the one rewarded.
  cases->inGameWeaponPickupScript = this;
  cases->ShowRewardVideo_PickupSystem();
}

void InGameWeaponPickupScript::AfterReward() {
  // The content must be given before the offer closes. When the root hidden by NormalPickUp holds
  // this object, OnDisable sets weaponID to -1, so OnBtnCancel then skips putting the video marker
  // back.
  NormalPickUp();
  OnBtnCancel();
}

void InGameWeaponPickupScript::OnBtnCancel() {
  Time::SetTimeScale(1.0f);
  SetActive(RewardUiPopUp, false);
  SetActive(RewardCameraHolder, false);
  // A refused special goes back to its marker and keeps its content, so it can be offered again.
  if (IsSpecial(weaponID)) {
    SetActive(VideoWeaponShowObj, true);
    ShowModel(weaponID, false);
  }
}

void InGameWeaponPickupScript::NormalPickUp() {
  const int content = weaponID;
  if (content == kGrenade) {
    // The stored count is raised before the handler refreshes, so a refresh that reads it sees the
    // new total.
    PlayerPrefs::SetInt(k::haveGrenades,
                        profile_counters::SaturatingAdd(PlayerPrefs::GetInt(k::haveGrenades), 1));
    if (auto* b = GrenadeThrowHandlerScript::Instance.get()) b->RefreshGrenadeStatus();
  } else if (content == kHealthKit) {
    PlayerPrefs::SetInt(k::haveHealthKit,
                        profile_counters::SaturatingAdd(PlayerPrefs::GetInt(k::haveHealthKit), 1));
    if (auto* b = HealthKitHandlerScript::Instance.get()) b->RefreshInsulinStatus();
  } else if (content >= 0) {
    const auto slot = static_cast<std::size_t>(content);
    if (slot < equipedWeaponID.size()) {
      // Two lookups lead to the weapon: content 4 with equipedWeaponID[4] = 2 selects
      // weaponOrgGameID[2].
      const int index = equipedWeaponID[slot];
      if (index >= 0 && index < static_cast<int>(weaponOrgGameID.size())) {
        if (weaponselector* inv = wSelector.get())
          inv->SwitchWeaponWithIndex(weaponOrgGameID[static_cast<std::size_t>(index)]);
      } else {
        Log::Warning("weapon pickup: content ", content, " maps to no weapon");
      }
    }
  }
  GameObject* root = pickupRoot ? pickupRoot.get() : gameObject();
  root->SetActive(false);
}
