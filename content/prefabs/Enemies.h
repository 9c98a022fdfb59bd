#pragma once
// The tactical-AI soldiers as templates: the five enemy kinds (0 pistol, 1 shotgun, 2 assault,
// 3 boss, 4 rifle), the heavy soldier that takes the boss's place in the session's random pool,
// and the player's companion.
#include "engine/Engine.h"
#include "game/GameConstants.h"

class GameManagerScript;

namespace content {

using game::kEnemyAssault;
using game::kEnemyBoss;
using game::kEnemyKinds;
using game::kEnemyPistol;
using game::kEnemyRifle;
using game::kEnemyShotgun;

// Root tags the soldiers fight by.
inline constexpr const char* kEnemyTag = "Enemy";
inline constexpr const char* kCompanionTag = "Companion";

engine::Prefab EnemyPrefab(int kind, float damageScale = 1.0f);
// The boss's gear without the boss's role: an ordinary soldier.
engine::Prefab HeavyPrefab(float damageScale = 1.0f);
// How much harder the rounds of a mission's soldiers hit than the first mission's.
float MissionDamageScale(int mission);
engine::Prefab CompanionPrefab();
// A team match's soldier: team 0 (A, the player's side) or 1 (B), with its roster index as the
// identity its bullets and its death report carry.
engine::Prefab TeamSoldierPrefab(int team, int id);
// Fills `session->Enemies` with the five kinds in kind order, the heavy soldier in the boss's
// place: every template of the pool is an ordinary soldier.
void RegisterEnemyTemplates(GameManagerScript* session);

}  // namespace content
