/*
 * Declares engine components that have no methods of their own: nine empty classes made by one
 * macro, and BattleCenter with a single flag.
 */
#pragma once
// Components scenes carry for their authors' tools; the game reads none of them.
#include "engine/Engine.h"

// Supplies the closing semicolon itself, so the uses take none; it is undefined after the last one
// to keep the name out of including files.
#define DROVANE_DATA_COMPONENT(Type)          \
  class Type : public engine::Behaviour {     \
    ENGINE_COMPONENT(Type, engine::Behaviour) \
  };

DROVANE_DATA_COMPONENT(MenuFight)
DROVANE_DATA_COMPONENT(ShootingBillBoardScript)
DROVANE_DATA_COMPONENT(AutoTyper)
DROVANE_DATA_COMPONENT(CutSceneStats)
DROVANE_DATA_COMPONENT(ItemVariables)
DROVANE_DATA_COMPONENT(NavigationHandlerScript)
DROVANE_DATA_COMPONENT(DemoEnemySpawnerScript)
DROVANE_DATA_COMPONENT(RotateCamera)
DROVANE_DATA_COMPONENT(MMCutSceneSFX)
#undef DROVANE_DATA_COMPONENT

class BattleCenter : public engine::Behaviour {
  ENGINE_COMPONENT(BattleCenter, engine::Behaviour)

 public:
  bool FixedFloor = true;
};
