#pragma once
// An on/off switch. `graphic` (the checkmark) is shown only while the toggle is on. Toggles in
// one ToggleGroup act as radio buttons.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SetterField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
  ENGINE_COMPONENT(Toggle, Selectable)

 public:
  UIEvent<bool> onValueChanged;
  Ref<Graphic> graphic;
  Ref<ToggleGroup> group;

  bool GetIsOn() const { return isOn_; }
  void SetIsOn(bool on);
  SetterField<Toggle, bool, &Toggle::GetIsOn, &Toggle::SetIsOn> isOn{this};
  void SetIsOnWithoutNotify(bool on);

  void OnEnable() override;

 private:
  void ShowGraphic();
  bool isOn_ = false;
};

class ToggleGroup : public Behaviour {
  ENGINE_COMPONENT(ToggleGroup, Behaviour)

 public:
  bool allowSwitchOff = false;
  // The toggles of this group that are on.
  std::vector<Toggle*> ActiveToggles() const;
  bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
};

}  // namespace engine
