/*
 * Sends a navigation agent to a fixed point at start, logging a warning when a reference is
 * missing or the destination is refused.
 */
#include "game/story/Cutscene_AI.h"

#include "engine/nav/NavMeshAgent.h"

using namespace engine;

void Cutscene_AI::Start() {
  // An agent already assigned wins; otherwise the one on this object is used.
  if (!NMA) NMA = GetComponent<NavMeshAgent>();
  NavMeshAgent* agent = NMA.get();
  Transform* point = PlayerPoint.get();
  if (!agent || !point) {
    Log::Warning("cutscene actor ", gameObject()->name, ": no agent or no point to walk to");
    return;
  }
  if (!agent->SetDestination(point->position()))
    Log::Warning("cutscene actor ", gameObject()->name, ": its point is off the navigation mesh");
}
