#pragma once
// The player's side of a fight in the real scenes, for scenario tests that need soldiers down
// without steering a player across the level to each one.
#include <vector>

namespace tactical_ai {
class Soldier;
}
class raycastfire;

namespace gametest {

// Soldiers not dead yet.
std::vector<tactical_ai::Soldier*> LivingSoldiers();

// The player's own hit-scan shot into a part of the soldier (the chest unless told), fired from a
// couple of metres beside it on a side with a clear line: the kill is the player's, as after a
// real shot. The shot component is put back where it was. False when no side had a clear line.
bool ShootSoldier(raycastfire* shot, tactical_ai::Soldier* soldier, float damage,
                  const char* part = "Body/Spine");

// Shoots until the soldier is dead (bosses wear shields and far more health); false if it lives.
// A shot that became the slow-motion bullet (the last enemy's) is followed through its flight,
// frame by frame of the manual clock, until it has delivered the kill or lost its target.
bool KillSoldier(raycastfire* shot, tactical_ai::Soldier* soldier);

// Frames of the manual clock while a slow-motion bullet flies; false if it still flies after
// `realSeconds`.
bool FollowSlowMotionBullet(float realSeconds = 120.0f);

}  // namespace gametest
