#pragma once
// A value in [minValue, maxValue] (settings: sensitivity, volume). Every write is clamped
// (and rounded with wholeNumbers), and onValueChanged runs only when the value really
// changes. Set the range before the value: a value is clamped by the range it is written into.
#include "engine/core/SetterField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Slider : public Selectable {
  ENGINE_COMPONENT(Slider, Selectable)

 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  UIEvent<float> onValueChanged;

  float GetValue() const { return value_; }
  void SetValue(float v);
  SetterField<Slider, float, &Slider::GetValue, &Slider::SetValue> value{this};
  void SetValueWithoutNotify(float v);

  float normalizedValue() const;
  void SetNormalizedValue(float t);

 private:
  float Clamp(float v) const;
  float value_ = 0.0f;
};

}  // namespace engine
