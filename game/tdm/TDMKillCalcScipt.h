#pragma once
// The points a kill earns the player, counted up while kills come less than 1.5 s apart.
#include "engine/Engine.h"
#include "game/ai/KillReportPartners.h"

namespace engine {
class Text;
}

class TDMKillCalcScipt : public engine::Behaviour, public DamagePointPartner {
  ENGINE_COMPONENT(TDMKillCalcScipt, engine::Behaviour)

 public:
  static constexpr float kShowSeconds = 1.5f;

  int defaultAmount = 50;
  engine::Ref<engine::Text> damagePointTM;
  int gainPoints = 0;

  static void DeclareOperations(engine::OperationBuilder<TDMKillCalcScipt>& ops);

  void OnEnable() override;
  void OnDisable() override;
  void InCreaseDamagepoint() override;
  void Hide();

 private:
  void Show();
};
