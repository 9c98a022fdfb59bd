/*
 * Shows a running point total that hides itself: enabling starts at defaultAmount, and each
 * further InCreaseDamagepoint adds 50, so 50+ becomes 100+.
 */
#include "game/tdm/TDMKillCalcScipt.h"

#include "engine/ui/Text.h"

using namespace engine;

void TDMKillCalcScipt::DeclareOperations(OperationBuilder<TDMKillCalcScipt>& ops) {
  ops.Add("Hide", &TDMKillCalcScipt::Hide);
  ops.Add("InCreaseDamagepoint", &TDMKillCalcScipt::InCreaseDamagepoint);
}

void TDMKillCalcScipt::OnEnable() {
  gainPoints = defaultAmount;
  Show();
}

void TDMKillCalcScipt::OnDisable() {
  defaultAmount = 50;
}

void TDMKillCalcScipt::InCreaseDamagepoint() {
  // Without this the earlier Hide would still fire and cut the new total short.
  CancelInvoke("Hide");
  gainPoints += 50;
  Show();
}

void TDMKillCalcScipt::Show() {
  if (Text* t = damagePointTM.get()) t->text = std::to_string(gainPoints) + "+";
  Invoke("Hide", kShowSeconds);
}

void TDMKillCalcScipt::Hide() {
  gameObject()->SetActive(false);
}
