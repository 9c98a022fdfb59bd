/*
 * Binds followers to a leader, gives them numbered places behind it, and uses the same member list
 * to pass an alarm on to their soldiers.
 */
#include "platform/tactical_ai/SquadLeader.h"

#include "platform/tactical_ai/Soldier.h"
#include "platform/tactical_ai/SquadFollower.h"

using namespace engine;

namespace tactical_ai {

void SquadLeader::SetMembers(const std::vector<Ref<SquadFollower>>& followers) {
  members.clear();
  int slot = 0;
  for (const auto& f : followers) {
    SquadFollower* follower = f.get();
    if (!follower) {
      Log::Warning("tactical_ai: squad of ", name(), " was handed a missing member");
      // A missing member uses up no number, so the slots stay consecutive and the wedge has no
      // hole.
      continue;
    }
    follower->leader = this;
    follower->slot = slot++;
    members.push_back(follower);
  }
}

Vector3 SquadLeader::SlotPosition(int slot) const {
  // A wedge: pairs of followers, each pair a row further back.
  const int row = slot / 2 + 1;
  // Even slots take negative x, odd ones positive. Slot 3 is in row 2, so with spacing 2.5 it
  // stands at x 5, z -5 from the leader.
  const float side = (slot % 2 == 0) ? -1.0f : 1.0f;
  return transform()->TransformPoint(
      Vector3(side * spacing * static_cast<float>(row), 0.0f, -spacing * static_cast<float>(row)));
}

void SquadLeader::AlertSquad(const Vector3& where) {
  if (Soldier* s = GetComponent<Soldier>()) s->Alert(where, false);
  for (auto& m : members)
    if (SquadFollower* f = m.get())
      if (Soldier* s = f->GetComponent<Soldier>()) s->Alert(where, false);
}

}  // namespace tactical_ai
