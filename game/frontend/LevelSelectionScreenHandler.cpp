/*
 * Turns a clicked button's object name into a mission index, stores and highlights it, and
 * launches.
 */
#include "game/frontend/LevelSelectionScreenHandler.h"

#include <charconv>

#include "game/frontend/EpisodeMissionSelectionScript.h"
#include "game/frontend/MainMenuHandler.h"
#include "game/profile/MMDataPersistenceHolderScript.h"

using namespace engine;

void LevelSelectionScreenHandler::LevelClick(GameObject* level) {
  int number = 0;
  const std::string& name = level ? level->name : std::string();
  const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
  // The whole name must be a number from 1 up: "12" gives mission 11, while "12a", "0" and an
  // empty name are refused.
  if (ec != std::errc() || end != name.data() + name.size() || number < 1) {
    Log::Warning("mission grid: '", name, "' is not a mission number");
    return;
  }
  if (auto* holder = MMDataPersistenceHolderScript::Instance.get())
    holder->selectedMission = number - 1;
  if (EpisodeMissionSelectionScript* g = grid.get()) g->SetHighLighter(number - 1);
  // Launches directly, because TriggerScreenByID with the launch id would replace the mission just
  // stored.
  if (MainMenuHandler* menu = MainMenuHandler::instance.get())
    menu->LaunchThroughLoading();
  else
    Log::Error("missions: no menu to start the mission from");
}
