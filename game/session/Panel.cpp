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
  if (Text* t = TXT_Cash.get()) t->text = std::to_string(checked_prefs::Coins());
  Switch(OnEnablesOn, true);
  Switch(OnEnablesOff, false);
  Call(OnEnablecall);
}

void Panel::OnDisable() {
  Switch(OnDisablesOn, true);
  Switch(OnDisablesOff, false);
  Call(OnDisablecall);
}
