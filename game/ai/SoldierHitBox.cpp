/*
 * Copies the attacker's identity from a struck body part to the soldier's SoldierHealth, where the
 * death report reads it; any other health type is ignored.
 */
#include "game/ai/SoldierHitBox.h"

#include "game/ai/KillReportPartners.h"
#include "game/ai/SoldierHealth.h"
#include "game/ai/TDM_EnemyController.h"

using namespace engine;

void SoldierHitBox::DeclareOperations(OperationBuilder<SoldierHitBox>& ops) {
  ops.Add("RecordhitByEnemyID", &SoldierHitBox::RecordhitByEnemyID);
  ops.Add("SetHitBy", &SoldierHitBox::SetHitBy);
}

void SoldierHitBox::RecordhitByEnemyID(int id) {
  Log::Info("soldier: hit Recorded : ", id);
  auto* h = dynamic_cast<SoldierHealth*>(health.get());
  if (!h) return;
  GameObject* soldier = h->gameObject();
  // The victim's own side decides the killer's: a team-A companion was hit by side 1, a team-B bot
  // by side 0. For any other soldier both fields keep their values and only `hitBy` changes.
  if (auto* companion = kill_partners::On<TeamACompanionPartner>(soldier)) {
    h->killByTeamID = 1;
    h->killPerson = companion->CompanionID();
  } else if (auto* bot = soldier->GetComponent<TDM_EnemyController>()) {
    h->killByTeamID = 0;
    h->killPerson = bot->companionID;
  }
  h->hitBy = id;
}

void SoldierHitBox::SetHitBy(int id) {
  if (auto* h = dynamic_cast<SoldierHealth*>(health.get())) h->hitBy = id;
}
