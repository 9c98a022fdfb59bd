/*
 * Limits a slider's value to its range and notifies listeners only when the stored value changes.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Math.h"

namespace engine {

float Slider::Clamp(float v) const {
  const float lo = std::min(minValue, maxValue);
  const float hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  // Rounding can leave the range: with 0.5 to 3.5, 3.5 rounds to 4 and is brought back to 3.
  if (wholeNumbers) v = std::clamp(Mathf::Round(v), std::ceil(lo), std::floor(hi));
  return v;
}

void Slider::SetValue(float v) {
  if (std::isnan(v)) {
    Log::Warning("Slider on '", name(), "': value is not a number; keeping ", value_);
    return;
  }
  const float c = Clamp(v);
  if (c == value_) return;
  value_ = c;
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  if (!std::isnan(v)) value_ = Clamp(v);
}

float Slider::normalizedValue() const {
  // Equal ends would divide by zero.
  if (maxValue == minValue) return 0.0f;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
  // Reversed ranges work too: from 10 to 0, t = 0.25 gives 7.5.
  SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

}  // namespace engine
