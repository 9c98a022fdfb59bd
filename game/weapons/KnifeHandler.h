#pragma once
// Swaps the HUD for a knife-only view: no crosshair, the knife's own picture instead of the
// objects a gun needs.
#include <vector>

#include "engine/Engine.h"

namespace engine {
class CanvasGroup;
}

class KnifeHandler : public engine::Behaviour {
  ENGINE_COMPONENT(KnifeHandler, engine::Behaviour)

 public:
  engine::Ref<engine::CanvasGroup> crossHairCG;
  engine::Ref<engine::GameObject> knifObj;
  std::vector<engine::Ref<engine::GameObject>> objToDisable;

  void OnEnable() override { Show(true); }
  void OnDisable() override { Show(false); }

 private:
  void Show(bool knifeView);
};
