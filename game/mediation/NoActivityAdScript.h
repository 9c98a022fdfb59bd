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

// The periodic interstitial: every "RandomAdsTimer" seconds, unless the game holds it back
// (pause and victory screens), a short loading card and then an interstitial.
class RandomAdsScript : public engine::Behaviour {
  ENGINE_COMPONENT(RandomAdsScript, engine::Behaviour)

 public:
  static inline bool DontShowRandomAd = false;
  engine::Ref<engine::GameObject> LoadingImage;
  double ShowAdsAfter = 0.0;
  double tempTime = 0.0;
  bool StartTimer = false;
  // Ad routines run in this run, for tests and summaries.
  int adsRun = 0;

  void Start() override;
  void Update() override;

 private:
  void ArmTimer();
  engine::Routine AdRoutine();
};

// A screen's simple banner: on or off each time the screen is shown.
class BannerHandlerScript : public engine::Behaviour {
  ENGINE_COMPONENT(BannerHandlerScript, engine::Behaviour)

 public:
  bool toSetBanner = false;
  BannerPosition BannerPos = BannerPosition::BottomCenter;
  void OnEnable() override;
};

// A screen's square banner: up while the screen is, with the simple banner beside it when the
// screen is a pick-up offer.
class SquareBannerHandler : public engine::Behaviour {
  ENGINE_COMPONENT(SquareBannerHandler, engine::Behaviour)

 public:
  bool OnPickUp = false;
  void OnEnable() override;
  void OnDisable() override;
};
