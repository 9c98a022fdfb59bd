/*
 * Hides the HUD groups when the object is enabled and brings them back at the end of the cutscene.
 * EnableFadeIn shows the fade and, a second later, has DisableRoot restore the HUD, show the
 * banner and switch the root off.
 */
#include "game/story/BossCutSceneHandler.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

void BossCutSceneHandler::DeclareOperations(OperationBuilder<BossCutSceneHandler>& ops) {
  ops.Add("PlayVO", &BossCutSceneHandler::PlayVO);
  ops.Add("EnableFadeIn", &BossCutSceneHandler::EnableFadeIn);
  ops.Add("DisableRoot", &BossCutSceneHandler::DisableRoot);
}

void BossCutSceneHandler::SetHud(bool shown) {
  for (auto& group : UI)
    if (CanvasGroup* g = group.get()) {
      // The group's object stays active; turning interactable off along with alpha keeps invisible
      // controls from being used.
      g->alpha = shown ? 1.0f : 0.0f;
      g->interactable = shown;
    }
}

void BossCutSceneHandler::OnEnable() {
  if (DisableUI) SetHud(false);
}

void BossCutSceneHandler::PlayVO() {
  if (auto* voice = GetComponent<AudioSource>()) voice->Play();
}

void BossCutSceneHandler::EnableFadeIn() {
  if (fadeInEffect) fadeInEffect->SetActive(true);
  Invoke("DisableRoot", 1.0f);
}

void BossCutSceneHandler::DisableRoot() {
  // Does not look at DisableUI, so the listed groups end at full alpha even if they were never
  // hidden.
  SetHud(true);
  if (bossIsComingTag) bossIsComingTag->SetActive(true);
  if (rootObj) rootObj->SetActive(false);
}
