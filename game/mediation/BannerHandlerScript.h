#pragma once
#include "engine/Engine.h"
#include "game/mediation/AdTypes.h"

// A screen's simple banner: on or off each time the screen is shown.
class BannerHandlerScript : public engine::Behaviour {
  ENGINE_COMPONENT(BannerHandlerScript, engine::Behaviour)

 public:
  bool toSetBanner = false;
  BannerPosition BannerPos = BannerPosition::BottomCenter;
  void OnEnable() override;
};
