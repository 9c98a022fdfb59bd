#pragma once
// The grenade button of the HUD: shows the profile's grenade stock, charges one for every throw
// the drawn weapon makes, cools down for 10 s between throws, and offers a rewarded refill when
// the stock runs out.
#include "game/player/ConsumableButtonScript.h"

class GrenadeThrowHandlerScript : public ConsumableButtonScript {
  ENGINE_COMPONENT(GrenadeThrowHandlerScript, ConsumableButtonScript)

 public:
  static inline engine::Ref<GrenadeThrowHandlerScript> Instance;

  int grenadeCounter = 5;
  engine::Ref<engine::Button> btnGrenade;
  engine::Ref<engine::Text> grenadeCounterTM;
  engine::Ref<engine::GameObject> grenadeBlocker;

  static void DeclareOperations(engine::OperationBuilder<GrenadeThrowHandlerScript>& ops);

  void Awake() override;

  void OnGrenadeClick();
  void RefreshGrenadeStatus();

 protected:
  engine::Button* MainButton() const override { return btnGrenade.get(); }
  engine::GameObject* Blocker() const override { return grenadeBlocker.get(); }
  const char* StockKey() const override;
  void RequestRefillVideo(RewardCaseManager& cases) override;
  void Refresh() override { RefreshGrenadeStatus(); }
  void DrawCount() override;
};
