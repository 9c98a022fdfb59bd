#pragma once
// The first-aid button of the HUD: shows the profile's kit stock, heals the hurt player over a
// short time (invincible meanwhile) for every injection the drawn weapon makes, cools down for
// 10 s, and offers a rewarded refill when the stock runs out.
#include <vector>

#include "engine/render/Color.h"
#include "game/player/ConsumableButtonScript.h"

class playercontroller;
class MMDataPersistenceHolderScript;

class HealthKitHandlerScript : public ConsumableButtonScript {
  ENGINE_COMPONENT(HealthKitHandlerScript, ConsumableButtonScript)

 public:
  static inline engine::Ref<HealthKitHandlerScript> Instance;

  int healthKitCounter = 5;
  engine::Ref<engine::Button> btnHealthKit;
  engine::Ref<engine::Text> healthKitCounterTM;
  engine::Ref<engine::GameObject> insulinBlocker;
  std::vector<engine::Ref<engine::Image>> playerHealthBar;
  engine::Ref<engine::GameObject> healthFullMessage;
  engine::Ref<playercontroller> playerHandler;
  engine::Ref<MMDataPersistenceHolderScript> statsHolder;
  float amountToAdd = 0.0f;

  // Seconds of real time between two steps of a heal.
  static constexpr float kHealInterval = 0.05f;

  static void DeclareOperations(engine::OperationBuilder<HealthKitHandlerScript>& ops);

  void Awake() override;

  void OnHealthKitClick();
  void RefreshInsulinStatus();
  void CheckMediKit();
  bool healing() const { return healing_; }

 protected:
  void Start() override;
  engine::Button* MainButton() const override { return btnHealthKit.get(); }
  engine::GameObject* Blocker() const override { return insulinBlocker.get(); }
  const char* StockKey() const override;
  void RequestRefillVideo(RewardCaseManager& cases) override;
  void Refresh() override { RefreshInsulinStatus(); }
  void DrawCount() override;

 private:
  engine::Routine Heal();
  void TintBars(const engine::Color& c);
  playercontroller* Player();
  bool healing_ = false;
};
