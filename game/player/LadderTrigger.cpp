#include "game/player/LadderTrigger.h"

#include "engine/physics/Collider.h"
#include "game/player/playercontroller.h"

using namespace engine;

void LadderTrigger::Hold(Collider* other) {
  auto* player = other ? other->GetComponent<playercontroller>() : nullptr;
  if (!player) return;
  const Vector3 axis = Vec3::Normalize(climbdirection);
  const Vector3 at = other->transform()->position();
  player->climbladder = true;
  // The point of the line level with the climber, so the pull only keeps them on the line.
  player->ladderposition = bottom + axis * Vec3::Dot(at - bottom, axis);
  player->ladderforward = ladderforward;
  player->climbdirection = axis;
}

void LadderTrigger::OnTriggerExit(Collider* other) {
  if (auto* player = other ? other->GetComponent<playercontroller>() : nullptr)
    player->climbladder = false;
}
