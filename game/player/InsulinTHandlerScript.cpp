#include "game/player/InsulinTHandlerScript.h"

#include "game/session/GameManagerScript.h"

using namespace engine;

void InsulinTHandlerScript::OnEnable() {
  if (auto* session = GameManagerScript::Instance.get()) session->isInvincible = true;
}

void InsulinTHandlerScript::OnDisable() {
  if (auto* session = GameManagerScript::Instance.get()) session->isInvincible = false;
}
