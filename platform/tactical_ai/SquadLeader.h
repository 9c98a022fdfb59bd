#pragma once
// The leader of a squad: hands each follower a slot of a wedge behind it, and shares alarms
// with the whole squad.
#include <vector>

#include "engine/Engine.h"

namespace tactical_ai {

class SquadFollower;

class SquadLeader : public engine::Behaviour {
  ENGINE_COMPONENT(SquadLeader, engine::Behaviour)

 public:
  float spacing = 2.5f;
  std::vector<engine::Ref<SquadFollower>> members;

  void SetMembers(const std::vector<engine::Ref<SquadFollower>>& followers);
  // Where the follower in `slot` stands, in world space.
  engine::Vector3 SlotPosition(int slot) const;
  // An alarm raised by any member reaches every member and the leader.
  void AlertSquad(const engine::Vector3& where);
};

}  // namespace tactical_ai
