#pragma once
// A screen or HUD piece that scripts itself when shown and hidden: objects to switch, callbacks
// bound in the scene, and optional title and cash texts.
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace engine {
class Text;
}

class Panel : public engine::Behaviour {
  ENGINE_COMPONENT(Panel, engine::Behaviour)

 public:
  engine::Ref<engine::Text> TXT_ScreenName;
  std::string ScreenName;
  std::vector<engine::Ref<engine::GameObject>> OnEnablesOn, OnEnablesOff, OnDisablesOn,
      OnDisablesOff;
  std::vector<std::function<void()>> OnEnablecall, OnDisablecall;
  engine::Ref<engine::Text> TXT_Cash;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  int shownCash_ = -1;
  bool cashShown_ = false;
};
