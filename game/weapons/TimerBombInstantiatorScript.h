/*
 * Holds the blast, its possible places and the delay bounds for a timer that renews itself through
 * ScheduleNext.
 */
#pragma once
// Shelling: blasts at random points of the level at random intervals.
#include <vector>

#include "engine/Engine.h"

class TimerBombInstantiatorScript : public engine::Behaviour {
  ENGINE_COMPONENT(TimerBombInstantiatorScript, engine::Behaviour)

 public:
  engine::Prefab explosionPrefab;
  // An empty list or an unset entry gives no blast that turn; a point may repeat.
  std::vector<engine::Ref<engine::Transform>> explosionPoints;

  static constexpr float kMinDelay = 5.0f;
  static constexpr float kMaxDelay = 10.0f;

  static void DeclareOperations(engine::OperationBuilder<TimerBombInstantiatorScript>& ops);

  void Start() override;
  void DoExplosion();

 private:
  void ScheduleNext();
};
