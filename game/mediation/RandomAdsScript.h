#pragma once
#include "engine/Engine.h"
#include "game/mediation/AdTypes.h"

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
