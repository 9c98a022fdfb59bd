#pragma once
// The idle interstitial: after "NoActiveAd" seconds without any input, one interstitial is
// asked for; the next needs the player to touch the screen and go idle again.
#include "engine/Engine.h"
#include "game/mediation/AdTypes.h"

class NoActivityAdScript : public engine::Behaviour {
  ENGINE_COMPONENT(NoActivityAdScript, engine::Behaviour)

 public:
  float _idleTime = 0.0f;
  bool _isIdle = false;

  void Update() override;
  void ResetIdleState() {
    _idleTime = 0.0f;
    _isIdle = false;
  }
};
