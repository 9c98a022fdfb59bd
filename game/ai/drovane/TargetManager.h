#pragma once
// A bot's aim: the spine turned so the muzzle points at the target, on top of the animated
// pose, each axis reset when it would pass its limit, and smoothed from frame to frame.
#include <string>

#include "engine/Engine.h"

namespace DrovaneAI {

class BaseEnemy;

class TargetManager : public engine::Behaviour {
  ENGINE_COMPONENT(TargetManager, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> spineBone;
  engine::Ref<engine::Transform> targetTransform;
  engine::Ref<engine::Transform> bulletSpawnTransform;
  engine::Vector3 maximumRotationAngles{40, 40, 50};
  float rotationSpeed = 5.0f;
  float minDistToAim = 1.0f;
  bool stopForCover = false;
  bool isEnabled = false;
  engine::Quaternion spineRotationLastFrame{1, 0, 0, 0};
  engine::Quaternion targetRot{1, 0, 0, 0};
  bool ShowLogs = false;

  void Custom_Start();
  void CustomLateUpdate();
  void Activate();
  void Deactivate() { isEnabled = false; }
  void SetTargetTransform(engine::Transform* node) { targetTransform = node; }
  void OnCharacterDeath() { isEnabled = false; }
  // An angle read into (-180, 180]; outside ±limit it is reset to 0 (not clamped).
  static float ResetIfTooHigh(float angle, float limit);
  void ShowDebug(const std::string& text) const;

 private:
  engine::Ref<BaseEnemy> hub_;
  // The spine's pose as the animation holds it; our animator moves no bones, so the pose of
  // the first frame is what every frame starts from before the aim is laid on top.
  engine::Quaternion animatedLocal_{1, 0, 0, 0};
  bool started_ = false;
};

}  // namespace DrovaneAI
