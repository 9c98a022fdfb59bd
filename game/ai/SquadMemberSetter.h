#pragma once
// Hands a squad leader its members when the squad is created.
#include <vector>

#include "engine/Engine.h"
#include "platform/tactical_ai/SquadFollower.h"
#include "platform/tactical_ai/SquadLeader.h"

class SquadMemberSetter : public engine::Behaviour {
  ENGINE_COMPONENT(SquadMemberSetter, engine::Behaviour)

 public:
  engine::Ref<tactical_ai::SquadLeader> captain;
  std::vector<engine::Ref<tactical_ai::SquadFollower>> squadMembers;

  void Awake() override;
};
