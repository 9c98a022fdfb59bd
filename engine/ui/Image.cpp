/*
 * Guards the fill amount: NaN is refused before the clamp, which would pass it on unchanged.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

void Image::SetFillAmount(float amount) {
  if (std::isnan(amount)) {
    Log::Warning("Image on '", name(), "': fill amount is not a number; keeping ", fillAmount_);
    return;
  }
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
