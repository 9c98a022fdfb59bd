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

  SquadFollower() { ++existing_; }
  ~SquadFollower() override { --existing_; }
  // Followers in existence, anywhere: with none, no soldier needs to look for its own.
  static int existing() { return existing_; }

  // The slot's point while the leader lives, else false.
  bool FormationPoint(engine::Vector3& out) const;

 private:
  static inline int existing_ = 0;
};

}  // namespace tactical_ai
