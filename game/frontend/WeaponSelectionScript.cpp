/*
 * Drives a weapon screen from lists that share one index, with weaponsTag setting the count.
 * Ownership is a preference stored under a weapon's tag, while equipping stores the weapon's index
 * under a primary or secondary key. Opening the screen, a click or a purchase leads to
 * SelectWeapon, which redraws buttons, price, model and stats, and also equips the weapon if it is
 * owned. catagoryType decides which key is written, so it must be right before SelectWeapon runs.
 * The category guard, the stat bars and the coin counter are coroutines that wait in real time.
 */
#include "game/frontend/WeaponSelectionScript.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/frontend/NumberFormat.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/profile/CheckedPrefs.h"
#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/profile/PrefsKeys.h"
#include "game/rewards/RewardCaseManager.h"

using namespace engine;
namespace k = prefs_keys;

namespace {

void SetActive(const Ref<GameObject>& go, bool on) {
  if (GameObject* g = go.get()) g->SetActive(on);
}
void SetActiveAll(const std::vector<Ref<GameObject>>& list, bool on) {
  for (const auto& go : list)
    SetActive(go, on);
}
// Gives null for an index outside the list, so a scene that fills a list for fewer weapons than
// weaponsTag just has nothing updated there.
template <class T>
T* At(const std::vector<Ref<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].get()
                                                     : nullptr;
}
// Out of range gives the fallback: an empty string, 0 or an empty reference, depending on T.
template <class T>
T ValueAt(const std::vector<T>& list, int i, T fallback = {}) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : fallback;
}
SoundManagerScript* Sound() {
  return SoundManagerScript::Instance.get();
}
}  // namespace

void WeaponSelectionScript::DeclareOperations(OperationBuilder<WeaponSelectionScript>& ops) {
  ops.Add("OnWeaponsTypeClick", &WeaponSelectionScript::OnWeaponsTypeClick);
  ops.Add("BtnOnWeaponClick", &WeaponSelectionScript::BtnOnWeaponClick);
  ops.Add("BtnOnBuyClick", &WeaponSelectionScript::BtnOnBuyClick);
  ops.Add("OnBtnEquipClick", &WeaponSelectionScript::OnBtnEquipClick);
  ops.Add("OnTryBtn", &WeaponSelectionScript::OnTryBtn);
  ops.Add("WeaponFireTesterClick", &WeaponSelectionScript::WeaponFireTesterClick);
  ops.Add("MMSceneTrigger", &WeaponSelectionScript::MMSceneTrigger);
  ops.Add("UpdatAllWeaponStatus", &WeaponSelectionScript::UpdatAllWeaponStatus);
  ops.Add("AfterReward", &WeaponSelectionScript::AfterReward);
}

// Takes a catalogue index, where CheckWeaponStatus takes the tag itself. An index outside
// weaponsTag counts as not owned without a look at the preferences.
bool WeaponSelectionScript::Owned(int id) const {
  const std::string key = ValueAt(weaponsTag, id);
  return !key.empty() && PlayerPrefs::GetInt(key) != 0;
}

bool WeaponSelectionScript::CheckWeaponStatus(const std::string& weaponTag) const {
  return PlayerPrefs::GetInt(weaponTag) != 0;
}

void WeaponSelectionScript::Awake() {
  for (int i = 0; i < Count(); ++i) {
    if (Text* name = At(weaponNamesTM, i)) name->text = ValueAt(weaponsName, i);
    if (Text* price = At(weaponsAmountTM, i))
      price->text = number_format::Thousands(ValueAt(weaponsAmountInGame, i));
  }
  // Names and prices are written once, but ownership can change, so its marks have a refresh of
  // their own that a purchase runs again.
  UpdatAllWeaponStatus();
}

void WeaponSelectionScript::UpdatAllWeaponStatus() {
  for (int i = 0; i < Count(); ++i)
    UpdatingState(ValueAt(weaponsTag, i));
}

// The first entry with this tag gives the index, so with a duplicate tag only that one is redrawn.
// An unknown tag is ignored.
void WeaponSelectionScript::UpdatingState(const std::string& weaponTag) {
  auto it = std::find(weaponsTag.begin(), weaponsTag.end(), weaponTag);
  if (it == weaponsTag.end()) return;
  const int i = static_cast<int>(it - weaponsTag.begin());
  const bool owned = CheckWeaponStatus(weaponTag);
  // The marks exist only where the scene gives more than one of them.
  if (isWeaponLocked.size() > 1)
    if (GameObject* lock = At(isWeaponLocked, i)) lock->SetActive(!owned);
  if (isWeaponUnLocked.size() > 1)
    if (GameObject* unlock = At(isWeaponUnLocked, i)) unlock->SetActive(owned);
  // SelectWeapon writes the same button images, so a caller that wants the selection highlighted
  // has to call it after this.
  if (Button* b = At(BtnWeapons, i))
    if (auto* image = b->GetComponent<Image>()) image->sprite = owned ? Unlockedimg : Lockedimg;
}

void WeaponSelectionScript::OnEnable() {
  // Both resets serve the OnWeaponsTypeClick(0) below: -1 matches no category, so the call passes
  // its early return even if category 0 was shown last, and an open guard lets it switch the
  // panels.
  isTypeClickable = true;
  tempSelectedType = -1;
  if (Text* coins = coinsCounter.get()) coins->text = std::to_string(checked_prefs::Coins());
  // Lifts a slowed or stopped clock back to normal speed; a faster one is left alone.
  if (Time::timeScale() < 1.0f) Time::SetTimeScale(1.0f);
  OnWeaponsTypeClick(0);
  // The category click may have selected a borrowed weapon; this moves the selection to the index
  // the primary key holds.
  SelectWeapon(PlayerPrefs::GetInt(k::PrimaryWeaponID));
}

int WeaponSelectionScript::EquippedForCategory() const {
  if (catagoryType == 1) return PlayerPrefs::GetInt(k::SecondaryWeaponID);
  const auto* holder = MMDataPersistenceHolderScript::Instance.get();
  if (holder && holder->isTrailWeapon) return holder->trailWeaponID;
  return PlayerPrefs::GetInt(k::PrimaryWeaponID);
}

// With category 0 shown and the guard open, a click on 1 turns panel 1 on and the others off,
// selects that category's equipped weapon and closes the guard for half a second. A click on
// another category in that time leaves the panels and tempSelectedType alone, so repeating it
// later still switches.
void WeaponSelectionScript::OnWeaponsTypeClick(int type) {
  if (type == tempSelectedType) return;  // the category already shown
  if (isTypeClickable) {
    for (int c = 0; c < static_cast<int>(weaponsCatagories.size()); ++c)
      if (GameObject* panel = At(weaponsCatagories, c)) panel->SetActive(c == type);
    tempSelectedType = type;
    // Must come before the selection: EquippedForCategory reads it, and SelectWeapon may save
    // through OnBtnEquipClick under the key it picks. With the old value, a secondary index could
    // land in the primary key.
    catagoryType = type;
    SelectWeapon(EquippedForCategory());
    isTypeClickable = false;
    StartCoroutine(CategoryGuard());
  }
  // Within the guard only the category used for equipping changes.
  catagoryType = type;
  RefreshEquippedMark();
}

Routine WeaponSelectionScript::CategoryGuard() {
  // Real time lets the guard open again even while the game clock stands still.
  co_await WaitForSecondsRealtime{kCategorySwitchGuard};
  isTypeClickable = true;
}

void WeaponSelectionScript::BtnOnWeaponClick(int weaponID) {
  // Clicking the weapon already shown does nothing, which also keeps the sound and the bars from
  // starting over.
  if (weaponID == selectedWeaponID) return;
  // Refused here because SelectWeapon would turn a bad index into weapon 0.
  if (weaponID < 0 || weaponID >= Count()) {
    Log::Warning("armory: no weapon ", weaponID);
    return;
  }
  if (Animation* holder = weaponHolderAnimator.get()) holder->enabled = true;
  SelectWeapon(weaponID);
  if (Text* name = SelectedWeaponName.get()) name->text = ValueAt(weaponsName, weaponID);
  if (auto* sound = Sound()) sound->TriggerBtnSFX(kFireTestSound);
  if (Text* info = txt_GunInfo.get()) info->text = ValueAt(GunsInfo, weaponID);
}

// A bad index, such as a stored one beyond the end of the list, falls back to the first weapon:
// with 3 weapons, 5 becomes 0. With an empty list it returns after the warning and
// selectedWeaponID stays as it was.
void WeaponSelectionScript::SelectWeapon(int id) {
  if (id < 0 || id >= Count()) {
    Log::Warning("armory: weapon ", id, " is not in the armory; showing the first one");
    id = 0;
  }
  if (Count() == 0) return;
  // Set early because RefreshEquippedMark and OnBtnEquipClick below read it.
  selectedWeaponID = id;
  for (int i = 0; i < static_cast<int>(BtnWeapons.size()); ++i)
    if (Button* b = At(BtnWeapons, i))
      if (auto* image = b->GetComponent<Image>()) image->sprite = i == id ? selectedimg : Lockedimg;
  if (Owned(id)) {
    SetActive(btnBuyInGame, false);
    SetActiveAll(unlockData, true);
    RefreshEquippedMark();
    if (Button* equip = btnEquip.get()) equip->interactable = true;
    // Selecting an owned weapon is enough to equip it: this saves the index under the current
    // category's key and leaves the equipped mark on, whatever RefreshEquippedMark decided.
    OnBtnEquipClick();
    SetActiveAll(lockedData, false);
  } else {
    SetActive(btnBuyInGame, true);
    SetActiveAll(lockedData, true);
    SetActiveAll(unlockData, false);
  }
  // Hides the chosen model along with the rest; the last line of the method turns it back on.
  SetActiveAll(weaponModels, false);
  const std::string price = number_format::Thousands(ValueAt(weaponsAmountInGame, id));
  if (Text* t = weaponInGameAmountTM.get()) t->text = price;
  if (Text* t = weaponInGameAmountTM1.get()) t->text = price;
  // The order damage, power, range, grip must match the texts below and the bars in MoveBars,
  // since they are paired by position.
  const std::vector<float> targets = {ValueAt(weaponDamage, id), ValueAt(weaponPower, id),
                                      ValueAt(weaponRange, id), ValueAt(weaponGrip, id)};
  const Ref<Text> texts[] = {damageText, powerText, rangeText, gripText};
  // The percentage is cut, not rounded: 0.756 shows as 75%.
  for (int b = 0; b < 4; ++b)
    if (Text* t = texts[b].get())
      t->text =
          std::to_string(static_cast<int>(targets[static_cast<std::size_t>(b)] * 100.0f)) + "%";
  StartCoroutine(MoveBars(targets));
  if (GameObject* model = At(weaponModels, id)) model->SetActive(true);
}

Routine WeaponSelectionScript::MoveBars(std::vector<float> targets) {
  // A newer selection takes the bars over; this run stops at its next step.
  const int run = ++barsRun_;
  // The bars move one after the other, kBarStep per wait. Going from 0.5 to 0.75 takes 13 steps
  // and ends at 0.76, because a bar moves until it reaches or passes its target.
  Image* bars[] = {damageBar.get(), powerBar.get(), rangeBar.get(), gripBar.get()};
  const Ref<Image> refs[] = {damageBar, powerBar, rangeBar, gripBar};
  for (int b = 0; b < 4; ++b) {
    if (!bars[b]) continue;
    const float target = targets[static_cast<std::size_t>(b)];
    // Chosen once per bar, so a step past the target ends the loop instead of turning back and
    // swinging around it.
    const float direction = bars[b]->GetFillAmount() <= target ? 1.0f : -1.0f;
    // Tested again after the wait and before the next write, as the bar may be gone or a newer run
    // may have raised barsRun_ in the meantime.
    while (refs[b] && run == barsRun_) {
      Image* bar = refs[b].get();
      const float now = bar->GetFillAmount();
      if (direction > 0 ? now >= target : now <= target) break;
      bar->fillAmount = now + direction * kBarStep;
      co_await WaitForSecondsRealtime{kBarInterval};
    }
  }
}

// The mark needs ownership as well as a match with the equipped index, so a borrowed weapon the
// player does not own goes without it.
void WeaponSelectionScript::RefreshEquippedMark() {
  if (GameObject* mark = At(unlockData, 0))
    mark->SetActive(Owned(selectedWeaponID) && selectedWeaponID == EquippedForCategory());
}

void WeaponSelectionScript::OnBtnEquipClick() {
  PlayerPrefs::SetInt(catagoryType == 1 ? k::SecondaryWeaponID : k::PrimaryWeaponID,
                      selectedWeaponID);
  // A category without an effect gives an empty reference, which SetActive ignores.
  SetActive(ValueAt(weaponEquipEffect, catagoryType), false);
  SetActive(ValueAt(unlockData, 0), true);
}

// The price is read back from the label SelectWeapon wrote, so Thousands and ParseThousands must
// agree on the format. With 5000 coins and a price of 1200, 3800 is stored at once and the counter
// runs down afterwards; with 1000 coins nothing changes.
void WeaponSelectionScript::BtnOnBuyClick() {
  int price = 0;
  const Text* shown = weaponInGameAmountTM.get();
  if (!shown || !number_format::ParseThousands(shown->text, price)) {
    Log::Warning("armory: the price '", shown ? shown->text : "", "' is not a number");
    return;
  }
  const int coins = checked_prefs::Coins();
  if (coins < price) return;
  PlayerPrefs::SetInt(k::haveCoins, coins - price);
  StartCoroutine(CountCoinsDown(coins, price));
  // Ownership has to be stored before the two refreshes that read it. SelectWeapon goes last: it
  // restores the highlight the status refresh overwrote, and as the weapon now counts as owned, it
  // hides the buy button and equips it.
  PlayerPrefs::SetInt(ValueAt(weaponsTag, selectedWeaponID), 1);
  Log::Info("armory: bought ", ValueAt(weaponsTag, selectedWeaponID), " for ", price);
  UpdatAllWeaponStatus();
  SelectWeapon(selectedWeaponID);
}

// Display only, since the new balance is already stored. Counting 250 down from 1000 in steps of
// 100 shows 900, 800 and 700, and the last line then corrects the text to the stored 750.
Routine WeaponSelectionScript::CountCoinsDown(int from, int amount) {
  // The step must be positive, or the loop below would not end.
  const int step = MMDataPersistenceHolderScript::CountStep(amount);
  int shown = from;
  for (int counted = 0; counted < amount; counted += step) {
    if (auto* sound = Sound()) sound->TriggerCoinSFX();
    co_await WaitForSecondsRealtime{0.05f};
    shown -= step;
    if (Text* coins = coinsCounter.get()) coins->text = std::to_string(shown);
  }
  if (Text* coins = coinsCounter.get()) coins->text = std::to_string(checked_prefs::Coins());
}

void WeaponSelectionScript::OnTryBtn() {
  RewardCaseManager* cases = RewardCaseManager::instance.get();
  if (!cases) {
    Log::Info("armory: no reward videos in this scene; nothing to try");
    return;
  }
  // Registered before the show call, so the manager already knows which screen asked when the
  // video starts.
  cases->weaponSelectionScript = this;
  cases->ShowRewardVideo_WeaponSelection();
}

// Lends the selected weapon without touching its ownership key: the index goes into the holder,
// where EquippedForCategory finds it for the primary category. The holder is filled before the
// menu is told to launch.
void WeaponSelectionScript::AfterReward() {
  if (auto* holder = MMDataPersistenceHolderScript::Instance.get()) {
    holder->isTrailWeapon = true;
    holder->trailWeaponID = selectedWeaponID;
  }
  if (MainMenuHandler* menu = MainMenuHandler::instance.get())
    menu->TriggerScreenByID(MainMenuHandler::kGameplayLaunch);
  else
    Log::Warning("armory: no menu to launch the borrowed weapon's mission from");
}

void WeaponSelectionScript::WeaponFireTesterClick() {
  GameObject* model = At(weaponModels, selectedWeaponID);
  Animation* animation = model ? model->GetComponent<Animation>() : nullptr;
  // A test shot still playing swallows the click. A model without an Animation has nothing to wait
  // for, so its muzzle effect is simply switched on.
  if (animation && animation->isPlaying()) return;
  for (int i = 0; i < static_cast<int>(muzzleVFX.size()); ++i)
    SetActive(muzzleVFX[static_cast<std::size_t>(i)], i == selectedWeaponID);
  if (animation) animation->Play();
}

void WeaponSelectionScript::MMSceneTrigger() {
  if (!SceneManager::LoadSceneAsync(mainMenuScene))
    Log::Error("armory: the scene '", mainMenuScene, "' could not be loaded");
}
