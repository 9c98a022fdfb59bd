/*
 * On destruction passes its index to the active team match, if any.
 */
#include "game/ai/TDM_EnemyController.h"

#include "game/ai/KillReportPartners.h"

void TDM_EnemyController::OnDestroy() {
  if (auto* match = kill_partners::Find<TeamMatchPartner>())
    match->SpawnTeamBCompanion(companionID);
}
