/*
 * Shows one marker for the chosen mode and stores that mode in the holder, while a list of other
 * objects is hidden for as long as this one is enabled.
 */
#include "game/frontend/ModeSelectionScript.h"

#include "game/frontend/SoundManagerScript.h"
#include "game/profile/MMDataPersistenceHolderScript.h"

using namespace engine;

void ModeSelectionScript::DeclareOperations(OperationBuilder<ModeSelectionScript>& ops) {
  ops.Add("OnModeSelectWithID", &ModeSelectionScript::OnModeSelectWithID);
}

void ModeSelectionScript::OnEnable() {
  for (auto& go : ObjToDisable)
    if (GameObject* g = go.get()) g->SetActive(false);
}

// No earlier state is remembered: the listed objects come back active even if they were inactive
// before.
void ModeSelectionScript::OnDisable() {
  for (auto& go : ObjToDisable)
    if (GameObject* g = go.get()) g->SetActive(true);
}

// The ID is both the marker index and the stored mode, so the markers must stand in mode order.
void ModeSelectionScript::OnModeSelectWithID(int modeID) {
  for (int i = 0; i < static_cast<int>(modeIsSelected.size()); ++i)
    if (GameObject* mark = modeIsSelected[static_cast<std::size_t>(i)].get())
      mark->SetActive(i == modeID);
  if (auto* holder = MMDataPersistenceHolderScript::Instance.get()) holder->selectedMode = modeID;
  if (auto* sound = SoundManagerScript::Instance.get()) sound->TriggerBtnSFX(0);
}
