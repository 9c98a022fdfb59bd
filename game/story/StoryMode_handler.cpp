/*
 * Runs the two bomb sequences as coroutines, started through the operations registered here. The
 * plant sequence moves plantStage from 1 to 3 across two waits and ends with the victory tag. The
 * stand-alone timer waits once and shows the blast without touching plantStage.
 */
#include "game/story/StoryMode_handler.h"

#include "game/profile/PrefsKeys.h"
#include "game/session/EpisodeModeHandler.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/SlomoTimeManagerScript.h"
#include "game/weapons/weaponselector.h"

using namespace engine;

void StoryMode_handler::DeclareOperations(OperationBuilder<StoryMode_handler>& ops) {
  ops.Add("BlastDaBomb", &StoryMode_handler::BlastDaBomb);
  ops.Add("DiffueseBefore", &StoryMode_handler::DiffueseBefore);
}

void StoryMode_handler::Start() {
  Log::Info("Mode:", StoryModeName(CurrentMode));
  // The inventory registers itself in a story scene; take it here if it has not.
  if (!wSelector) wSelector = FindObjectOfType<weaponselector>();
}

void StoryMode_handler::BlastDaBomb() {
  if (plantStage != 0) return;  // one bomb a level: a second plant event changes nothing
  StartCoroutine(PlantRoutine());
}

Routine StoryMode_handler::PlantRoutine() {
  // Leaves stage 0 ahead of the first wait, so a BlastDaBomb call that arrives during the planting
  // returns early.
  plantStage = 1;
  if (auto* ui = GP_UIManagerScript::instance.get()) ui->ToSetPlayerUI(false);
  if (Planing_Anim) Planing_Anim->SetActive(true);
  co_await WaitForSeconds{3.0f};
  plantStage = 2;
  if (auto* ui = GP_UIManagerScript::instance.get()) ui->ToSetPlayerUI(true);
  if (weaponselector* inventory = wSelector.get())
    inventory->SwitchWeaponWithIndex(PlayerPrefs::GetInt(prefs_keys::PrimaryWeaponID));
  if (Planing_Anim) Planing_Anim->SetActive(false);
  if (auto* episode = EpisodeModeHandler::Instance.get()) episode->SpawnEnemy();
  // With the default of 150 the blast comes about 153 seconds after planting began: 3 for the
  // animation, then this wait.
  co_await WaitForSeconds{_BlastAfter};
  plantStage = 3;
  if (BombBlast) BombBlast->SetActive(true);
  SlomoTimeManagerScript::DoSlowMotion();
  if (auto* episode = EpisodeModeHandler::Instance.get()) episode->ShowVictoryTag();
}

void StoryMode_handler::DiffueseBefore() {
  StartCoroutine(BombTimerRoutine());
}

Routine StoryMode_handler::BombTimerRoutine() {
  co_await WaitForSeconds{_diffuseBefore};
  if (BombBlast) BombBlast->SetActive(true);
}
