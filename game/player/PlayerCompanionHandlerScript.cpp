/*
 * Shows the companion's name and, on being destroyed, asks the match for another under the same
 * companionID.
 */
#include "game/player/PlayerCompanionHandlerScript.h"

#include "engine/ui/Text.h"
#include "game/tdm/DTMManagerScript.h"

using namespace engine;

void PlayerCompanionHandlerScript::DeclareOperations(
    OperationBuilder<PlayerCompanionHandlerScript>& ops) {
  ops.Add("ToSetCompanionName", &PlayerCompanionHandlerScript::ToSetCompanionName);
}

void PlayerCompanionHandlerScript::ToSetCompanionName(const std::string& name) {
  if (Text* t = companionName.get()) t->text = name;
}

void PlayerCompanionHandlerScript::OnDestroy() {
  // There may be no match, or it may already be gone while a scene closes.
  if (DTMManagerScript* match = DTMManagerScript::Instance.get())
    match->SpawnTeamACompanion(companionID);
}
