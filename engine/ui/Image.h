#pragma once
// A sprite on a canvas: icons, bars (filled images) and panel backgrounds.
#include "engine/core/SetterField.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
  ENGINE_COMPONENT(Image, Graphic)

 public:
  Sprite sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  bool fillClockwise = true;
  int fillOrigin = 0;
  bool preserveAspect = false;

  float GetFillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to 0..1
  SetterField<Image, float, &Image::GetFillAmount, &Image::SetFillAmount> fillAmount{this};

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
