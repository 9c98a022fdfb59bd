#pragma once
// Marks anything bots may target: the bots themselves, and whatever else a scene marks.
#include <vector>

#include "engine/Engine.h"

namespace DrovaneAI {

class TargetID : public engine::Behaviour {
  ENGINE_COMPONENT(TargetID, engine::Behaviour)

 public:
  int GroupID = 0;         // bots never detect members of their own group
  int EnemyID = 0;         // nor anything with their own identity
  int TargetPriority = 0;  // detection prefers the highest, the movement goal the lowest

  void OnEnable() override;
  void OnDisable() override;

  // Every target on an active object, in the order they appeared: what a search of the scene
  // for targets would find, kept by their lifecycle instead of searched for.
  static const std::vector<TargetID*>& Live();
};

}  // namespace DrovaneAI
