#pragma once
// The first-time country choice: shown on the menu until the player has picked a flag once.
#include "engine/Engine.h"
#include "game/GameConstants.h"

class CountrySelectionScreenHandler : public engine::Behaviour {
  ENGINE_COMPONENT(CountrySelectionScreenHandler, engine::Behaviour)

 public:
  // After the menu handler: the choice lands on the hub the handler manages.
  static constexpr int kExecutionOrder = game::exec_order::kCountrySelection;

  static void DeclareOperations(engine::OperationBuilder<CountrySelectionScreenHandler>& ops);
  void Start() override;
  void OnFlagClick(int flagID);
};
