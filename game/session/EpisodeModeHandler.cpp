#include "game/session/EpisodeModeHandler.h"

#include "game/session/GP_UIManagerScript.h"

void EpisodeModeHandler::ShowVictoryTag() {
  engine::Log::Info("Level Complete");
  if (auto* ui = GP_UIManagerScript::Instance.get()) ui->EnableSoloTagWithDelay();
}
