/*
 * Hands out goals from two lists: pickups, gathered in Awake and given away from the front, and
 * targets, brought up to date from TargetID::Live() on each request. BaseEnemy asks for a pickup
 * while its bot is unarmed and for a target afterwards. The target list is refreshed just before
 * it is searched, so its order by TargetPriority holds when the first entry other than the asker
 * is taken.
 */
#include "game/ai/drovane/AI_Manager.h"

#include <algorithm>

#include "game/ai/drovane/Package.h"
#include "game/ai/drovane/TargetID.h"
#include "game/ai/drovane/pickablethings.h"

namespace DrovaneAI {

using namespace engine;

void AI_Manager::Awake() {
  if (inst && inst.get() != this) {
    Object::Destroy(gameObject());
  } else {
    inst = this;
  }
  pickupFinder();
}

void AI_Manager::pickupFinder() {
  for (pickablethings* p : Object::FindObjectsOfType<pickablethings>())
    Pickables.emplace_back(p);
}

// The pickup leaves the free list before it is returned, so two bots asking in one frame get
// different ones. Null comes back when the list is empty or the front pickup is gone.
Transform* AI_Manager::GetAllPickables() {
  if (Pickables.empty()) return nullptr;
  Ref<pickablethings> first = Pickables.front();
  ShowDebug((first ? first->gameObject()->name : std::string("(gone)")) + " " +
            std::to_string(_Pickables_assigned.size()));
  _Pickables_assigned.push_back(first);
  Pickables.erase(Pickables.begin());
  return first ? first->transform() : nullptr;
}

void AI_Manager::RemoveFrmPickAbleList(pickablethings* pickup) {
  Pickables.erase(std::remove_if(Pickables.begin(), Pickables.end(),
                                 [&](const Ref<pickablethings>& p) { return p.get() == pickup; }),
                  Pickables.end());
}

void AI_Manager::AllTargetFinder() {
  ShowDebug("Searching for Targets...");
  // What the registry holds is marked first, so each live target is known or new at a glance.
  static unsigned refresh = 0;
  ++refresh;
  for (const Ref<TargetID>& r : AllTargets)
    if (TargetID* t = r.get()) t->refreshStamp = refresh;
  for (TargetID* t : TargetID::Live())
    if (t->refreshStamp != refresh) {
      t->refreshStamp = refresh;
      AllTargets.emplace_back(t);
    }
  // Dead references go before the sort, whose comparison dereferences both sides unchecked.
  AllTargets.erase(std::remove_if(AllTargets.begin(), AllTargets.end(),
                                  [](const Ref<TargetID>& r) { return !r; }),
                   AllTargets.end());
  // Equal priorities keep their earlier order: 2, 1, 1 becomes 1, 1, 2 with the two ones
  // unswapped.
  std::stable_sort(AllTargets.begin(), AllTargets.end(),
                   [](const Ref<TargetID>& a, const Ref<TargetID>& b) {
                     return a->TargetPriority < b->TargetPriority;
                   });
  if (ShowLogs) ShowDebug("Target Founds" + std::to_string(AllTargets.size()));
}

Transform* AI_Manager::GetTargetlowPriority(TargetID* self) {
  if (ShowLogs) ShowDebug(std::to_string(AllTargets.size()));
  AllTargetFinder();
  for (std::size_t i = 0; i < AllTargets.size(); ++i) {
    const Ref<TargetID>& entry = AllTargets[i];
    if (entry && entry.get() == self) continue;
    ShowDebug("Enemy Target Assigned");
    if (entry) return entry->transform();
    // A target went since the refresh: refresh again and start over.
    AllTargetFinder();
    // The loop's ++i wraps this to 0, so the search restarts at the first entry.
    i = static_cast<std::size_t>(-1);
  }
  return nullptr;
}

void AI_Manager::ShowDebug(const std::string& text) const {
  ShowDebugIf(ShowLogs, "AI_Manager", text);
}

}  // namespace DrovaneAI
