#pragma once
// A bot's detection: a sphere swept ahead of it every frame; the highest-priority target of
// another group becomes what the bot engages.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/Color.h"
#include "game/ai/drovane/Package.h"

namespace DrovaneAI {

class BaseEnemy;
class TargetID;

class Alert : public engine::Behaviour {
  ENGINE_COMPONENT(Alert, engine::Behaviour)

 public:
  int DetectionRadius = 20;
  int MaxDistance = 20;
  int detectLayers = engine::Physics::DefaultRaycastLayers;
  bool isEnabled = false;
  std::vector<engine::Ref<TargetID>> TargetList;
  engine::Ref<engine::Transform> Target;
  bool ShowLogs = true;
  engine::Color RadiusColor{0, 0, 1, 1};

  void Custom_Start();
  void Custom_Update();
  void Activate() { isEnabled = true; }
  void OnCharacterDeath() { isEnabled = false; }
  void ShowDebug(const std::string& text) const;

 private:
  engine::Ref<BaseEnemy> hub_;
  std::vector<SweepHit> sweep_;  // kept between frames: a sweep allocates nothing
};

}  // namespace DrovaneAI
