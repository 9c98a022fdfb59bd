/*
 * Plays a cutscene by putting up the canvas, hiding the player's controls, typing a caption and
 * activating the scene's root, while a coroutine waits for Play_Time. Intros finish in IntroEnd,
 * which takes all that down, sets the enemy counter and spawns enemies. The blast finishes in
 * BlastEnd, which takes it down and brings up the failed screen.
 */
#include "game/story/CutsceneManager.h"

#include "engine/ui/Text.h"
#include "game/session/EpisodeModeHandler.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"
#include "game/story/StoryMode_handler.h"

using namespace engine;

void CutsceneManager::DeclareOperations(OperationBuilder<CutsceneManager>& ops) {
  ops.Add("BombCutsceneplay", &CutsceneManager::BombCutsceneplay);
  ops.Add("FlagCutsceneplay", &CutsceneManager::FlagCutsceneplay);
  ops.Add("RescueCutsceneplay", &CutsceneManager::RescueCutsceneplay);
  ops.Add("BlastCutsceneplay", &CutsceneManager::BlastCutsceneplay);
  ops.Add("SkipCutscene", &CutsceneManager::SkipCutscene);
}

void CutsceneManager::OnCutsceneCanvas(bool on) {
  playing = on;
  if (CutsceneCanvas) CutsceneCanvas->SetActive(on);
  if (auto* ui = GP_UIManagerScript::instance.get()) ui->ToSetPlayerUI(!on);
}

void CutsceneManager::ShowTextbyTyping(const std::string& text) {
  StartCoroutine(Typing(text));
}

// Takes the text by value because the routine goes on after the caller's string may be gone.
Routine CutsceneManager::Typing(std::string text) {
  Text* caption = CutsceneText.get();
  if (!caption) co_return;
  caption->text.clear();
  for (char c : text) {
    // Tested again for each letter, since the caption may have gone during the wait.
    if (!CutsceneText) co_return;
    CutsceneText->text += c;
    co_await NextFrame{};
    // Each letter costs a frame plus 0.1 seconds, so a caption of 30 letters takes a little over 3
    // seconds.
    co_await WaitForSeconds{0.1f};
  }
}

void CutsceneManager::Begin(CutsceneData& data) {
  OnCutsceneCanvas(true);
  ShowTextbyTyping(data.TextOnScreen);
  if (data.Cutscene) data.Cutscene->SetActive(true);
}

void CutsceneManager::PlayIntro(CutsceneData& data) {
  Begin(data);
  // The routine keeps this pointer across its wait; the entries passed in are members of the
  // manager, so they last as long as it does.
  StartCoroutine(IntroEnd(&data));
}

Routine CutsceneManager::IntroEnd(CutsceneData* data) {
  // Play_Time is read once, before the wait begins, so changing it later does not shorten a wait
  // already under way.
  co_await WaitForSeconds{data->Play_Time};
  ++introEndsRun;
  OnCutsceneCanvas(false);
  if (data->Cutscene) data->Cutscene->SetActive(false);
  if (auto* session = GameManagerScript::Instance.get()) session->SetEnemyCounter(1);
  if (auto* episode = EpisodeModeHandler::Instance.get()) episode->SpawnEnemy();
}

void CutsceneManager::BlastCutsceneplay() {
  Begin(BombBlastScene);
  StartCoroutine(BlastEnd());
}

Routine CutsceneManager::BlastEnd() {
  co_await WaitForSeconds{BombBlastScene.Play_Time};
  OnCutsceneCanvas(false);
  if (auto* ui = GP_UIManagerScript::instance.get())
    ui->TriggerScreen(GP_UIManagerScript::kFailedScreen, 0.0f);
  if (BombBlastScene.Cutscene) BombBlastScene.Cutscene->SetActive(false);
}

void CutsceneManager::SkipCutscene() {
  // The times have to be zeroed before the routines below start, so that the new IntroEnd has
  // nothing to wait for.
  BombDiffuseScene.Play_Time = 0.0f;
  CaptureFlagScene.Play_Time = 0.0f;
  RescueScene.Play_Time = 0.0f;
  // The routine the play started is left running: its end steps run again when its wait is
  // over, releasing one more batch of the enemies held back for the level. The held-back
  // count bounds it, so the level never gets more enemies than it has; only sooner.
  auto* handler = StoryMode_handler::Instance.get();
  // Without a handler the mode counts as OtherMode, and no end routine is started.
  switch (handler ? handler->CurrentMode : StoryModeType::OtherMode) {
    case StoryModeType::BombDiffuse:
      StartCoroutine(IntroEnd(&BombDiffuseScene));
      break;
    case StoryModeType::CaptureFlag:
      StartCoroutine(IntroEnd(&CaptureFlagScene));
      break;
    case StoryModeType::RescueMission:
      StartCoroutine(IntroEnd(&RescueScene));
      break;
    default:
      break;
  }
}
