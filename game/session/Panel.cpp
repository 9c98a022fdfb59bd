#include "game/session/Panel.h"

#include "engine/ui/Text.h"
#include "game/profile/CheckedPrefs.h"
#include "game/profile/PrefsKeys.h"

using namespace engine;

namespace {
void Switch(const std::vector<Ref<GameObject>>& list, bool on) {
  for (auto& go : list)
    if (go) go->SetActive(on);
}
void Call(const std::vector<std::function<void()>>& calls) {
  auto snapshot = calls;  // a callback may change the lists
  for (auto& fn : snapshot)
    if (fn) fn();
}
}  // namespace

void Panel::OnEnable() {
  if (Text* t = TXT_ScreenName.get()) t->text = ScreenName;
  cashShown_ = false;
  Update();
  Switch(OnEnablesOn, true);
  Switch(OnEnablesOff, false);
  Call(OnEnablecall);
}

void Panel::OnDisable() {
  Switch(OnDisablesOn, true);
  Switch(OnDisablesOff, false);
  Call(OnDisablecall);
}

void Panel::Update() {
  Text* t = TXT_Cash.get();
  if (!t) return;
  // The balance moves under the panel (a count-up, a purchase): follow it, rewriting the text
  // only when it changed.
  const int coins = checked_prefs::Coins();
  if (cashShown_ && coins == shownCash_) return;
  shownCash_ = coins;
  cashShown_ = true;
  t->text = std::to_string(coins);
}
