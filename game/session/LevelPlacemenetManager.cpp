#include "game/session/LevelPlacemenetManager.h"

#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/session/GameManagerScript.h"

using namespace engine;

void LevelPlacemenetManager::Awake() {
  if (!Instance) Instance = this;
  auto* holder = MMDataPersistenceHolderScript::Instance.get();
  SelectedLevelID = holder ? holder->selectedMission : 0;
  const auto id = static_cast<std::size_t>(SelectedLevelID);
  if (SelectedLevelID < 0 || id >= levels.size() || !levels[id]) {
    Log::Error("level placement: no layout for mission ", SelectedLevelID);
    return;
  }
  levels[id]->SetActive(true);
  enemyInSelectedLevel = id < EnemiesInLevel.size() ? EnemiesInLevel[id] : 0;
}

void LevelPlacemenetManager::Update() {
  const auto id = static_cast<std::size_t>(SelectedLevelID);
  if (isCompleted || id >= isKillBAse.size() || !isKillBAse[id]) return;
  GameManagerScript* gm = GameManagerScript::Instance.get();
  if (gm && gm->totalKilledEnemies == enemyInSelectedLevel) isCompleted = true;
}

void LevelPlacemenetManager::SetKIllBAseInLevel(int levelID) {
  if (levelID < 0) return;
  if (static_cast<std::size_t>(levelID) >= isKillBAse.size())
    isKillBAse.resize(static_cast<std::size_t>(levelID) + 1, false);
  isKillBAse[static_cast<std::size_t>(levelID)] = true;
}
