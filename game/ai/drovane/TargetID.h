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
  // The last detection sweep (or registry refresh) that counted this target, so each counts it
  // once without searching what it has already taken.
  unsigned sweepStamp = 0;
  unsigned refreshStamp = 0;

  void OnEnable() override;
  void OnDisable() override;

  // Every target on an active object, in the order they appeared: what a search of the scene
  // for targets would find, kept by their lifecycle instead of searched for.
  static const std::vector<TargetID*>& Live();
  // Moves on each time a target joins or leaves Live(), for what caches its contents.
  static unsigned RegistryVersion();
};

}  // namespace DrovaneAI
