/*
 * Prepares the mission when it starts, then watches the kill count. Start switches the listed
 * objects and places the player, while a coroutine wakes the enemies later. Update compares the
 * game manager's kills with the count that the level placement chose.
 */
#include "game/session/LevelHandlerScript.h"

#include "game/session/GameManagerScript.h"
#include "game/session/LevelPlacemenetManager.h"

using namespace engine;

void LevelHandlerScript::Start() {
  GameManagerScript* gm = GameManagerScript::Instance.get();
  if (gm && isControllerDisable) gm->ToSetFpsController(false);
  for (auto& go : objDisableOnStart)
    if (go) go->SetActive(false);
  // Runs after the disable list, so an object in both lists ends up on.
  for (auto& go : objEnableOnStart)
    if (go) go->SetActive(true);
  if (gm) {
    gm->ToSetFpsController(true);
    if (Transform* at = fpsPlayerPos.get()) gm->ResetPlayerFPSPosition(at);
  }
  StartCoroutine(WakeEnemies());
}

Routine LevelHandlerScript::WakeEnemies() {
  co_await WaitForSeconds{enemiesDelay};
  GameObject* container = GameObject::FindGameObjectWithTag("EnemyContainer");
  // Only the container's first child is woken.
  if (container && container->transform()->childCount() > 0)
    container->transform()->GetChild(0)->gameObject()->SetActive(true);
}

void LevelHandlerScript::Update() {
  if (isEnableOnClear || isOnce) return;
  LevelPlacemenetManager* placement = LevelPlacemenetManager::Instance.get();
  GameManagerScript* gm = GameManagerScript::Instance.get();
  // With 12 enemies placed, the objects come on at the check that finds 12 kills; isOnce then
  // stops further checks.
  if (!placement || !gm || placement->enemyInSelectedLevel != gm->totalKilledEnemies) return;
  isOnce = true;
  for (auto& go : objToEnableOnAllKills)
    if (go) go->SetActive(true);
}
