#include "game/tdm/TDMBattleGroundSelectionScript.h"

#include "game/frontend/MainMenuHandler.h"
#include "game/profile/MMDataPersistenceHolderScript.h"

using namespace engine;

void TDMBattleGroundSelectionScript::Awake() {
  if (!msh) msh = MMDataPersistenceHolderScript::Instance;
}

void TDMBattleGroundSelectionScript::OnBtnEnvironmentClick(int envID) {
  // The scene's own copy of the holder may have gone: the one that lives is the Instance.
  if (!msh) msh = MMDataPersistenceHolderScript::Instance;
  if (MMDataPersistenceHolderScript* h = msh.get()) h->selectedEpisode = envID;
  if (MainMenuHandler* menu = MainMenuHandler::instance.get())
    menu->TriggerScreenByID(MainMenuHandler::kLobby);
}

void TeamScreenFemaleHandler::OnEnable() {
  transform()->SetRotation(Quat::Euler(0.0f, kTurnDegrees, 0.0f));
}
