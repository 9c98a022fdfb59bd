#pragma once
// Practice dummies for the first level: a "HitBox" body and a "Headshot" head on the enemy
// layer, so the player's weapons have something to hit before soldiers arrive.
#include <vector>

#include "engine/Engine.h"

namespace content {

// Where the dummies stand in the first level (clear of the spawn-to-ladder walk).
const std::vector<engine::Vector3>& PracticeTargetPositions();
// One dummy, feet at `position`, facing -Z (towards the player's spawn).
engine::GameObject* MakePracticeTarget(const std::string& name, const engine::Vector3& position,
                                       engine::Transform* parent = nullptr);
void PlacePracticeTargets(engine::Transform* parent);

}  // namespace content
