#pragma once
// A squad put together as its soldiers are spawned: the first to come leads, the others follow
// it, and what one of them hears or sees reaches them all. A leader that has fallen hands the
// squad to the next soldier to arrive.
#include <vector>

#include "engine/Engine.h"
#include "platform/tactical_ai/SquadFollower.h"
#include "platform/tactical_ai/SquadLeader.h"

class SpawnedSquad : public engine::Behaviour {
  ENGINE_COMPONENT(SpawnedSquad, engine::Behaviour)

 public:
  engine::Ref<tactical_ai::SquadLeader> leader;
  std::vector<engine::Ref<tactical_ai::SquadFollower>> followers;

  // Takes in the soldier of a freshly spawned copy; false when the copy has no soldier.
  bool Join(engine::GameObject* copy);
  // Living members, the leader first.
  std::vector<engine::GameObject*> Members() const;
};
