/*
 * Sells weapons for coins and puts the chosen one in the player's hands, with the game paused
 * meanwhile. Enabling the object stops time and disabling it starts time again, so closing the
 * shop is simply a matter of deactivating it. A click on an entry buys it first if its ownership
 * flag is 0, then goes on to the same selection step as an owned weapon. Ownership, coins and the
 * primary weapon are kept in PlayerPrefs.
 */
#include "game/frontend/InventoryWeaponSelectionScript.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/frontend/ChildAt.h"
#include "game/frontend/NumberFormat.h"
#include "game/profile/CheckedPrefs.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/session/SlomoTimeManagerScript.h"
#include "game/weapons/weaponselector.h"

using namespace engine;
namespace k = prefs_keys;

namespace {
Text* ChildText(GameObject* go, int i) {
  GameObject* child = frontend::ChildAt(go, i);
  return child ? child->GetComponent<Text>() : nullptr;
}
}  // namespace

void InventoryWeaponSelectionScript::DeclareOperations(
    OperationBuilder<InventoryWeaponSelectionScript>& ops) {
  ops.Add("OnBtnGunSelect", &InventoryWeaponSelectionScript::OnBtnGunSelect);
  ops.Add("OnWeaponClickByID", &InventoryWeaponSelectionScript::OnWeaponClickByID);
}

void InventoryWeaponSelectionScript::Awake() {
  RefreshEntries();
}

// Works from the stored flags, so it can be run again after a purchase. The lists run in parallel
// by entry index, and each is checked for length on its own.
void InventoryWeaponSelectionScript::RefreshEntries() {
  for (std::size_t i = 0; i < weaponsButtons.size(); ++i) {
    GameObject* b = weaponsButtons[i].get();
    if (!b) continue;
    const bool owned = i < weaponsTag.size() && PlayerPrefs::GetInt(weaponsTag[i]) != 0;
    if (Text* name = ChildText(b, 2); name && i < weaponsName.size()) name->text = weaponsName[i];
    if (Text* price = ChildText(b, 3))
      price->text = owned
                        ? kOwnedLabel
                        : number_format::Thousands(i < weaponsAmount.size() ? weaponsAmount[i] : 0);
    if (owned && b->transform()->childCount() > 4)
      b->transform()->GetChild(4)->gameObject()->SetActive(false);
  }
}

void InventoryWeaponSelectionScript::OnEnable() {
  if (Text* cash = haveCashTM.get()) cash->text = std::to_string(checked_prefs::Coins());
  for (auto& layer : Indicator)
    if (CanvasGroup* g = layer.get()) g->alpha = 0.0f;
  SlomoTimeManagerScript::isTime = false;
  Time::SetTimeScale(0.0f);
}

void InventoryWeaponSelectionScript::OnDisable() {
  for (auto& layer : Indicator)
    if (CanvasGroup* g = layer.get()) g->alpha = 1.0f;
  SlomoTimeManagerScript::isTime = true;
  // Sets full speed whatever the scale was before the shop opened.
  Time::SetTimeScale(1.0f);
}

void InventoryWeaponSelectionScript::OnBtnGunSelect(int ID) {
  // Checked against weaponsOrgID because that list is read without a further check at the end.
  if (ID < 0 || ID >= static_cast<int>(weaponsOrgID.size())) {
    Log::Warning("shop: no entry ", ID);
    return;
  }
  const auto i = static_cast<std::size_t>(ID);
  const std::string key = i < weaponsTag.size() ? weaponsTag[i] : "";
  if (PlayerPrefs::GetInt(key) == 0) {
    const int price = i < weaponsAmount.size() ? weaponsAmount[i] : 0;
    const int coins = checked_prefs::Coins();
    if (coins < price) {
      // While the message is up no second timer is started, so further clicks do not stack timers.
      if (GameObject* popup = dontEnoughCash.get(); popup && !popup->activeSelf()) {
        popup->SetActive(true);
        StartCoroutine(HideNotEnoughCash());
      }
      return;
    }
    // A price equal to the balance is accepted: 300 coins buy a weapon at 300 and leave 0.
    PlayerPrefs::SetInt(k::haveCoins, coins - price);
    if (auto* holder = MMDataPersistenceHolderScript::Instance.get())
      holder->ReductAmountM(price, haveCashTM);
    PlayerPrefs::SetInt(key, 1);
    RefreshEntries();
  }
  OnWeaponClickByID(weaponsOrgID[i]);
}

Routine InventoryWeaponSelectionScript::HideNotEnoughCash() {
  // Real time is needed, since the shop holds the time scale at 0 and a scaled wait would not end.
  co_await WaitForSecondsRealtime{kNotEnoughCashSeconds};
  if (GameObject* popup = dontEnoughCash.get()) popup->SetActive(false);
}

void InventoryWeaponSelectionScript::OnWeaponClickByID(int weaponID) {
  if (weaponselector* inventory = wSelector.get()) inventory->SwitchWeaponWithIndex(weaponID);
  PlayerPrefs::SetInt(k::PrimaryWeaponID, weaponID);
  // Deactivating runs OnDisable, which restores the HUD layers and the time scale.
  gameObject()->SetActive(false);
}
