#include "game/player/InsulinTHandlerScript.h"

#include "game/player/HealthKitHandlerScript.h"
#include "game/session/GameManagerScript.h"

using namespace engine;

void InsulinTHandlerScript::OnEnable() {
  if (auto* session = GameManagerScript::Instance.get()) session->isInvincible = true;
}

void InsulinTHandlerScript::OnDisable() {
  // The injection goes away before the heal it started is over: the heal keeps the player
  // invincible until it ends.
  if (auto* kits = HealthKitHandlerScript::Instance.get(); kits && kits->healing()) return;
  if (auto* session = GameManagerScript::Instance.get()) session->isInvincible = false;
}
