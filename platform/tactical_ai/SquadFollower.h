#pragma once
// A member of a squad: keeps its formation slot behind the leader while nothing is going on.
#include "engine/Engine.h"

namespace tactical_ai {

class SquadLeader;

class SquadFollower : public engine::Behaviour {
  ENGINE_COMPONENT(SquadFollower, engine::Behaviour)

 public:
  engine::Ref<SquadLeader> leader;
  int slot = 0;

  // The slot's point while the leader lives, else false.
  bool FormationPoint(engine::Vector3& out) const;
};

}  // namespace tactical_ai
