#pragma once
// The paid environment choice: an environment costs its entry price in coins, paid when the
// match is started.
#include <vector>

#include "engine/Engine.h"

namespace engine {
class Text;
}

class EnvSelectionScript : public engine::Behaviour {
  ENGINE_COMPONENT(EnvSelectionScript, engine::Behaviour)

 public:
  std::vector<int> envAmount;  // price per environment
  std::vector<engine::Ref<engine::GameObject>> btnBorder;
  engine::Ref<engine::GameObject> notEnoughCoins;
  engine::Ref<engine::Text> coinText;
  int playAmount = 0;

  static void DeclareOperations(engine::OperationBuilder<EnvSelectionScript>& ops);
  void BtnOnEnvClick(int envID);
  void AmountTDMReduct();
};
