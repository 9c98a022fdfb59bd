#pragma once
// Shows the player where a shot came from. A stand-in for the hit-direction indicator
// package: it remembers the registered shots and the bearing of the last one.
#include "engine/Engine.h"

namespace tactical_ai {

class HitDirectionIndicator : public engine::Behaviour {
  ENGINE_COMPONENT(HitDirectionIndicator, engine::Behaviour)

 public:
  // Seconds the arrow stays on screen after a hit.
  float showTime = 1.5f;

  // A shot from `from` hit the object this indicator sits on.
  void Register(const engine::Vector3& from);
  // Finds the indicator of the target (or of the scene) and registers the shot there.
  static void RegisterShot(engine::GameObject* target, const engine::Vector3& from);

  int registeredShots() const { return registered_; }
  // Degrees clockwise from the target's forward to the shooter.
  float lastBearing() const { return bearing_; }
  bool showing() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  int registered_ = 0;
  float bearing_ = 0.0f;
  float shownUntil_ = -1.0f;
  // The scene's indicator for shots at targets that carry none (the last one enabled).
  static inline engine::Ref<HitDirectionIndicator> sceneIndicator_;
};

}  // namespace tactical_ai
