#pragma once
// A menu progress bar with its percentage, and optionally a second bar and a mission count.
#include "engine/Engine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class progressbarMode : public engine::Behaviour {
  ENGINE_COMPONENT(progressbarMode, engine::Behaviour)

 public:
  engine::Ref<engine::Image> fillbar;
  engine::Ref<engine::Text> txt_percent;
  engine::Ref<engine::Image> Upside_bar;
  engine::Ref<engine::Text> Upside_Tex;

  void FillImage(float value);
  // Two or less reads as nothing done yet.
  void FillPercent(int n);
};
