#pragma once
#include "engine/Engine.h"
#include "game/mediation/AdTypes.h"

// A screen's square banner: up while the screen is, with the simple banner beside it when the
// screen is a pick-up offer.
class SquareBannerHandler : public engine::Behaviour {
  ENGINE_COMPONENT(SquareBannerHandler, engine::Behaviour)

 public:
  bool OnPickUp = false;
  void OnEnable() override;
  void OnDisable() override;
};
