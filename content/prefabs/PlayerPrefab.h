#pragma once
// The first-person player as a template: capsule, look camera rig, weapon root, sounds, HUD,
// and the bodies it leaves behind when it dies.
#include "engine/Engine.h"
#include "game/GameConstants.h"

class GameManagerScript;

namespace content {

// The player's own physics layer, kept out of its head-room check.
using game::kLayerPlayer;

engine::Prefab PlayerPrefab();
// The player placed in a gameplay scene and handed to its session (the rig, head and camera).
engine::GameObject* InstantiatePlayerFor(GameManagerScript* session, const engine::Vector3& at);
// Solo play: the body that shows the mission-failed screen.
engine::Prefab DeadPlayerPrefab();
// Team deathmatch: a body only; the match brings the player back.
engine::Prefab TDMDeadPlayerPrefab();

}  // namespace content
