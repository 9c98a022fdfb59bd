/*
 * Keeps a toggle's state, its checkmark graphic and its group in step. SetIsOn applies the group's
 * rule and calls the listeners last, while SetIsOnWithoutNotify touches only this toggle and its
 * graphic.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->enabled = isOn_;
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  ToggleGroup* g = group.get();
  // In a group that must keep one choice, the chosen toggle cannot be switched off directly.
  if (!on && g && !g->allowSwitchOff) {
    bool another = false;
    for (Toggle* t : g->ActiveToggles())
      another |= t != this;
    if (!another) return;
  }
  // The state is stored before the others are switched off: each of them then finds this toggle
  // through ActiveToggles, so its own SetIsOn(false) gets past the check above.
  isOn_ = on;
  ShowGraphic();
  if (on && g) {
    for (Toggle* t : Object::FindObjectsOfType<Toggle>(true))
      if (t != this && t->group.get() == g && t->isOn_) t->SetIsOn(false);
  }
  onValueChanged.Invoke(isOn_);
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Object::FindObjectsOfType<Toggle>(true))
    if (t->group.get() == this && t->GetIsOn()) out.push_back(t);
  return out;
}

}  // namespace engine
