#pragma once
// A mission button of the paged grid: its object's name is the mission's number from 1.
#include "engine/Engine.h"

class EpisodeMissionSelectionScript;

class LevelSelectionScreenHandler : public engine::Behaviour {
  ENGINE_COMPONENT(LevelSelectionScreenHandler, engine::Behaviour)

 public:
  engine::Ref<EpisodeMissionSelectionScript> grid;

  // Selects the mission and starts it through the loading overlay (the grid's screen has no
  // Play of its own: the menu's Play does nothing there).
  void LevelClick(engine::GameObject* level);
};
