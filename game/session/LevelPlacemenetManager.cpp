/*
 * Turns the selected mission number into a layout and its enemy count. Awake reads the number from
 * the profile holder, switches the layout on and stores the count, which LevelHandlerScript also
 * compares with the kills. Update sets isCompleted for missions flagged in isKillBAse.
 */
#include "game/session/LevelPlacemenetManager.h"

#include <algorithm>

#include "game/profile/MMDataPersistenceHolderScript.h"
#include "game/session/GameManagerScript.h"

using namespace engine;

void LevelPlacemenetManager::Awake() {
  if (!Instance) Instance = this;
  auto* holder = MMDataPersistenceHolderScript::Instance.get();
  SelectedLevelID = holder ? holder->selectedMission : 0;
  if (levels.empty()) {
    Log::Error("level placement: the scene has no layouts");
    return;
  }
  // Negative numbers are raised to 0 before the cast, which would otherwise turn -1 into a huge
  // index.
  auto id = static_cast<std::size_t>(std::max(0, SelectedLevelID));
  if (id >= levels.size() || !levels[id]) {
    // The next-mission button runs past the last layout; an empty level would leave the player
    // alone in it for good, so the layouts start over.
    const std::size_t fallback = id % levels.size();
    // With 10 layouts, mission 12 falls back to layout 2.
    if (!levels[fallback]) {
      Log::Error("level placement: no layout for mission ", SelectedLevelID, " nor in its place");
      return;
    }
    Log::Warning("level placement: no layout for mission ", SelectedLevelID, "; playing layout ",
                 fallback, " instead");
    id = fallback;
  }
  levels[id]->SetActive(true);
  // Uses the index after any fallback, so the count belongs to the layout being played; a missing
  // entry gives 0.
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
  // Setting level 5 in a list of three grows it to six entries, with 3 and 4 false.
  if (static_cast<std::size_t>(levelID) >= isKillBAse.size())
    isKillBAse.resize(static_cast<std::size_t>(levelID) + 1, false);
  isKillBAse[static_cast<std::size_t>(levelID)] = true;
}
