/*
 * Hands the level over from play to its closing scene once, then lets that scene request the
 * results by name.
 */
#include "game/session/Env_1Level10EndDetectorScript.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"

using namespace engine;

void Env_1Level10EndDetectorScript::OnTriggerEnter(Collider* other) {
  if (isOnce || !other || !other->CompareTag("Player")) return;
  // Set before anything is switched, so re-entering the volume cannot restart the scene.
  isOnce = true;
  if (GameManagerScript* gm = GameManagerScript::Instance.get()) gm->ToSetFpsController(false);
  if (GameObject* fx = effect.get()) fx->SetActive(false);
  if (Animator* a = policeChiefAnimator.get()) a->SetTrigger("isTalk");
  for (auto& go : cutSceneData)
    if (go) go->SetActive(true);
  for (auto& go : objToEnable)
    if (go) go->SetActive(true);
  for (auto& go : objToDisable)
    if (go) go->SetActive(false);
}

void Env_1Level10EndDetectorScript::TriggerMissionCompleteScreen() {
  // TriggerScreen counts these five seconds in real time.
  if (auto* ui = GP_UIManagerScript::instance.get())
    ui->TriggerScreen(GP_UIManagerScript::kCompleteScreen, 5.0f);
}
