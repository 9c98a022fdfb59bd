#pragma once
// Marks a friendly soldier, a team A companion: its deaths never count as the player's kills,
// and in a team match it is replaced when its body goes.
#include "engine/Engine.h"
#include "game/ai/KillReportPartners.h"

namespace engine {
class Text;
}

class PlayerCompanionHandlerScript : public engine::Behaviour, public TeamACompanionPartner {
  ENGINE_COMPONENT(PlayerCompanionHandlerScript, engine::Behaviour)

 public:
  int companionID = 0;  // the companion's index in team A
  engine::Ref<engine::Text> companionName;
  engine::Ref<engine::GameObject> companionFlag;  // inert

  static void DeclareOperations(engine::OperationBuilder<PlayerCompanionHandlerScript>& ops);

  void ToSetCompanionName(const std::string& name);
  void OnDestroy() override;
  int CompanionID() const override { return companionID; }
};
