/*
 * Makes the controller UI transparent on waking, then shows the failed screen after a delay.
 */
#include "game/player/PlayerDyingHandlerScript.h"

#include "engine/ui/Canvas.h"
#include "game/session/GP_UIManagerScript.h"

using namespace engine;

void PlayerDyingHandlerScript::Awake() {
  UIM = GP_UIManagerScript::instance;
  if (GP_UIManagerScript* ui = UIM.get()) {
    for (auto& obj : ui->controllerUI)
      if (GameObject* go = obj.get())
        if (auto* group = go->GetComponent<CanvasGroup>()) group->alpha = 0.0f;
  }
  // The call goes by name, so the string must match the one in DeclareOperations.
  Invoke("LevelFailed", kFailedScreenDelay);
}

void PlayerDyingHandlerScript::LevelFailed() {
  Log::Info("player: Level Failed");
  // Falls back on the current instance if the one stored on waking is gone.
  GP_UIManagerScript* ui = UIM ? UIM.get() : GP_UIManagerScript::instance.get();
  if (ui) ui->TriggerScreen(2, 0.0f);
}
