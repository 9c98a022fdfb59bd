/*
 * Passes the listed followers to the captain at Awake, or warns when none is set.
 */
#include "game/ai/SquadMemberSetter.h"

using namespace engine;

void SquadMemberSetter::Awake() {
  if (tactical_ai::SquadLeader* leader = captain.get()) {
    leader->SetMembers(squadMembers);
  } else {
    Log::Warning("soldier: SquadMemberSetter on ", name(), " has no captain");
  }
}
