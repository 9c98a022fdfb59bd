#pragma once
// The scene's one manager of the bot package: every object bots can target, and every weapon
// pickup that is still free.
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace DrovaneAI {

class TargetID;
class pickablethings;

class AI_Manager : public engine::Behaviour {
  ENGINE_COMPONENT(AI_Manager, engine::Behaviour)

 public:
  static inline engine::Ref<AI_Manager> inst;
  // Sorted by TargetPriority, lowest first, after each refresh.
  std::vector<engine::Ref<TargetID>> AllTargets;
  std::vector<engine::Ref<pickablethings>> Pickables;
  std::vector<engine::Ref<pickablethings>> _Pickables_assigned;  // never emptied
  bool ShowLogs = true;

  void Awake() override;

  void pickupFinder();
  // The next free pickup as a goal, each to one bot, first come first served.
  engine::Transform* GetAllPickables();
  void RemoveFrmPickAbleList(pickablethings* pickup);
  void AllTargetFinder();
  // The lowest-priority target other than `self`, whichever team it is on.
  engine::Transform* GetTargetlowPriority(TargetID* self);
  void ShowDebug(const std::string& text) const;
};

}  // namespace DrovaneAI
