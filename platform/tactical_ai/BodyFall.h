#pragma once
// A dead soldier's body going down and lying where it fell until it is removed. A death by
// animation turns the body about its feet onto its back (away from whoever it last fought) or
// its front; a ragdoll's bones fall by themselves. In the last moment before the removal the
// body (its bones held still again) sinks into the ground, so no body vanishes where it lies.
// Game state, so the fall happens headless as it does in the window.
#include <vector>

#include "engine/Engine.h"
#include "engine/core/ActiveList.h"

namespace engine {
class Rigidbody;
}

namespace tactical_ai {

class BodyFall : public engine::Behaviour {
  ENGINE_COMPONENT(BodyFall, engine::Behaviour)

 public:
  float fallSeconds = 0.7f;
  float sinkSeconds = 1.0f;
  float sinkDepth = 0.6f;
  // How high the lying body's middle stays over its feet' ground: half a torso's depth.
  static constexpr float kLyingLift = 0.14f;
  // Radians a second a ragdoll's bones start turning over with.
  static constexpr float kToppleSpeed = 2.5f;

  // Starts the fall of `body` (a transform under this object whose origin is at the feet);
  // `backwards` lays it on its back, `turn` false leaves the falling to the ragdoll's bones
  // (`bones`, held still for the sink). The object is removed `removeIn` seconds of game time on.
  void Begin(engine::Transform* body, bool backwards, bool turn, float removeIn,
             const std::vector<engine::Ref<engine::Rigidbody>>* bones);
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  // The ragdoll's bones were freed after the turn began: they finish the fall.
  void LeaveToBones() { turn_ = false; }

  // 0 standing, 1 lying (for a ragdoll: the time its fall was given).
  float fallen() const { return fallen_; }
  // How high the highest of the body's bones is above the ground its feet stood on.
  float highestPart() const;
  // Bodies down or going down, in the order they fell (no scene search).
  static const std::vector<BodyFall*>& Live() { return live_.items(); }

 private:
  static inline engine::ActiveList<BodyFall> live_;
  engine::Ref<engine::Transform> body_;
  std::vector<engine::Ref<engine::Rigidbody>> bones_;
  bool turn_ = true;
  bool settled_ = false;
  engine::Quaternion from_{1, 0, 0, 0};
  engine::Vector3 fromPos_{0, 0, 0};
  float start_ = 0.0f;
  float removeAt_ = 0.0f;
  float side_ = 1.0f;
  float fallen_ = 0.0f;
};

}  // namespace tactical_ai
