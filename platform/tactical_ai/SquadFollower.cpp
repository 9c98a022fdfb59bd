/*
 * Turns the follower's slot number into a world position by asking its leader, and reports false
 * once the leader is gone, inactive or dead.
 */
#include "platform/tactical_ai/SquadFollower.h"

#include "platform/tactical_ai/Health.h"
#include "platform/tactical_ai/SquadLeader.h"

using namespace engine;

namespace tactical_ai {

bool SquadFollower::FormationPoint(Vector3& out) const {
  SquadLeader* l = leader.get();
  if (!l || !l->isActiveAndEnabled()) return false;
  if (Health* h = l->GetComponent<Health>(); h && h->isDead()) return false;
  out = l->SlotPosition(slot);
  return true;
}

}  // namespace tactical_ai
