/*
 * Builds a squad one soldier at a time: a joining copy gets the leader or the follower component,
 * then the follower list is pruned and handed to the leader again.
 */
#include "game/session/SpawnedSquad.h"

#include "platform/tactical_ai/Soldier.h"

using namespace engine;

namespace {

bool Alive(const tactical_ai::Soldier* s) {
  return s && s->state() != tactical_ai::SoldierState::Dead;
}

}  // namespace

bool SpawnedSquad::Join(GameObject* copy) {
  auto* soldier = copy ? copy->GetComponentInChildren<tactical_ai::Soldier>(true) : nullptr;
  if (!soldier) {
    Log::Warning("squad ", name(), ": the spawned copy has no soldier to join");
    return false;
  }
  tactical_ai::SquadLeader* head = leader.get();
  // When the leader is gone or dead the newcomer takes its place, and the followers already listed
  // pass to it below.
  if (!head || !Alive(head->GetComponent<tactical_ai::Soldier>())) {
    leader = soldier->gameObject()->AddComponent<tactical_ai::SquadLeader>();
  } else {
    followers.push_back(soldier->gameObject()->AddComponent<tactical_ai::SquadFollower>());
  }
  // Dead or removed followers leave their slots to the living.
  std::vector<Ref<tactical_ai::SquadFollower>> living;
  // A leader is set by now on either branch. Its own object is left out so that it cannot be
  // listed as its own follower.
  for (const auto& f : followers)
    if (f && f->gameObject() != leader->gameObject() &&
        Alive(f->GetComponent<tactical_ai::Soldier>()))
      living.push_back(f);
  followers = living;
  leader->SetMembers(followers);
  return true;
}

std::vector<GameObject*> SpawnedSquad::Members() const {
  std::vector<GameObject*> out;
  if (leader) out.push_back(leader->gameObject());
  for (const auto& f : followers)
    if (f) out.push_back(f->gameObject());
  return out;
}
