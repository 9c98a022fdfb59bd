#pragma once
// One-time presentations of a new weapon, on the campaign level reached ("LevelCount"): the
// CQ-16 at level 2 and the Spectre at level 5, each shown once.
#include "engine/Engine.h"

class ForceFullyBuyNewWeaponHandler : public engine::Behaviour {
  ENGINE_COMPONENT(ForceFullyBuyNewWeaponHandler, engine::Behaviour)

 public:
  static constexpr const char* kCQ16Shown = "CQ16";
  static constexpr const char* kSpectreShown = "spectreM4";
  static constexpr int kCQ16Level = 2;
  static constexpr int kSpectreLevel = 5;

  engine::Ref<engine::GameObject> adsHolder;
  engine::Ref<engine::GameObject> cq16Presentation;
  engine::Ref<engine::GameObject> spectrePresentation;
  // The screen is only a frame for the presentations: with none to show it goes at once.
  bool closeWhenNothingToShow = true;

  static void DeclareOperations(engine::OperationBuilder<ForceFullyBuyNewWeaponHandler>& ops);
  void OnEnable() override;
  void SwitchToMM();

 private:
  engine::Routine CloseNextFrame();
};
