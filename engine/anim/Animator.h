#pragma once
// Plays an AnimatorController: parameters set by game code drive the transitions between
// named states; queries report the current state and clip. Headless it moves no bones; it
// keeps the timing, transitions, events and IK targets that gameplay reads and a presenter
// will use.
//
// Inverse kinematics: a component on the same object that also derives from
// AnimatorIKReceiver gets OnAnimatorIK(layer) on every update of each layer whose ikPass is
// set (behaviours only while enabled). The IK targets it sets stay readable afterwards.
//
// Parameters missing from the controller are added on first use with a log line, so a typo
// shows up in the log instead of silently doing nothing. A disabled Animator stands still; when
// it is enabled again its layers restart in their default states (parameters are kept).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Name.h"
#include "engine/math/Math.h"

namespace engine {

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
// The points a limb's middle joint bends toward.
enum class AvatarIKHint { LeftKnee = 0, RightKnee = 1, LeftElbow = 2, RightElbow = 3 };
enum class AnimatorUpdateMode { Normal, UnscaledTime };

class AnimatorIKReceiver {
 public:
  virtual ~AnimatorIKReceiver() = default;
  virtual void OnAnimatorIK(int layerIndex) = 0;
};

struct AnimatorStateInfo {
  std::string name;  // empty when the layer has no state
  std::string tag;
  std::uint64_t shortNameHash = 0;  // HashName(name)
  std::uint64_t fullPathHash = 0;   // HashName("Layer.State")
  float length = 0.0f;
  float normalizedTime = 0.0f;  // whole loops plus the fraction of the current one
  float speed = 1.0f;
  float speedMultiplier = 1.0f;
  bool loop = false;

  // Takes a state name or "Layer Name.State Name".
  bool IsName(std::string_view n) const;
  bool IsTag(std::string_view t) const { return !tag.empty() && tag == t; }
};

struct AnimatorClipInfo {
  const AnimationClip* clip = nullptr;  // valid while the controller is unchanged
  float weight = 0.0f;
};

class Animator : public Behaviour {
  ENGINE_COMPONENT(Animator, Behaviour)

 public:
  std::shared_ptr<AnimatorController> runtimeAnimatorController;
  float speed = 1.0f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  bool applyRootMotion = false;

  // --- parameters ---
  void SetFloat(Name name, float value);
  // Moves the float toward `value`, reaching about 63% of the way in dampTime seconds (a
  // critically damped spring, like Mathf::SmoothDamp), one step of deltaTime per call.
  void SetFloat(Name name, float value, float dampTime, float deltaTime);
  float GetFloat(Name name) const;
  void SetBool(Name name, bool value);
  bool GetBool(Name name) const;
  void SetInteger(Name name, int value);
  int GetInteger(Name name) const;
  void SetTrigger(Name name);
  void ResetTrigger(Name name);
  bool HasParameter(Name name) const;
  int parameterCount() const { return static_cast<int>(params_.size()); }

  // --- states ---
  // Jumps to a state ("Idle" or "Layer.Idle"); layer -1 searches every layer.
  bool Play(const std::string& stateName, int layer = -1, float normalizedTime = 0.0f);
  // Cross-fades over a fraction of the current state's length, or a number of seconds.
  bool CrossFade(const std::string& stateName, float normalizedDuration, int layer = -1);
  bool CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer = -1);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
  bool IsInTransition(int layer) const;
  bool HasState(int layer, Name stateName) const;

  int layerCount() const;
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(const std::string& layerName) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // --- inverse kinematics targets ---
  void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  Vector3 GetIKPosition(AvatarIKGoal goal) const;
  float GetIKPositionWeight(AvatarIKGoal goal) const;
  Quaternion GetIKRotation(AvatarIKGoal goal) const;
  float GetIKRotationWeight(AvatarIKGoal goal) const;
  void SetIKHintPosition(AvatarIKHint hint, const Vector3& position) {
    hints_[static_cast<int>(hint)].position = position;
  }
  void SetIKHintPositionWeight(AvatarIKHint hint, float weight) {
    hints_[static_cast<int>(hint)].weight = weight;
  }
  Vector3 GetIKHintPosition(AvatarIKHint hint) const {
    return hints_[static_cast<int>(hint)].position;
  }
  float GetIKHintPositionWeight(AvatarIKHint hint) const {
    return hints_[static_cast<int>(hint)].weight;
  }
  void SetLookAtPosition(const Vector3& position);
  void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f,
                       float eyesWeight = 0.0f, float clampWeight = 0.5f);
  Vector3 lookAtPosition() const { return lookAt_; }
  float lookAtWeight() const { return lookAtWeight_[0]; }
  float lookAtBodyWeight() const { return lookAtWeight_[1]; }
  float lookAtHeadWeight() const { return lookAtWeight_[2]; }

  // Restarts every layer in its default state (after changing the controller, say).
  void Rebind();
  // One update of dt seconds (the animation service calls it after Update).
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Small, with its name kept apart (paramNames_): the per-frame look-ups by hash read only these.
  struct Param {
    std::uint64_t hash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float f = 0.0f;
    int i = 0;
    bool b = false;
    float velocity = 0.0f;  // of the damped float
  };
  struct CompiledCondition {
    int param = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
  };
  struct CompiledTransition {
    const AnimatorTransition* source = nullptr;
    int from = -1;  // -1: any state
    int to = -1;
    std::vector<CompiledCondition> conditions;
  };
  struct LayerRun {
    int state = -1;
    double time = 0.0;  // seconds into the state
    int next = -1;      // destination while a cross-fade runs
    double nextTime = 0.0;
    float fadeElapsed = 0.0f;
    float fadeDuration = 0.0f;
    float weight = 1.0f;
    std::vector<CompiledTransition> transitions;
    std::vector<std::uint64_t> fullPathHashes;  // per state, "Layer.State"
  };

  void EnsureBound() const;
  void Bind();
  Param* FindParam(Name name);
  const Param* FindParam(Name name) const;
  Param* Require(Name name, AnimatorControllerParameterType type, const char* what);
  int FindStateIndex(int layer, std::string_view stateName) const;
  bool ResolveState(const std::string& stateName, int layer, int& outLayer, int& outState) const;
  const AnimatorState* State(int layer, int index) const;
  float StateSpeed(const AnimatorState& s) const;
  bool ConditionsHold(const CompiledTransition& t) const;
  bool ExitTimeReached(const CompiledTransition& t, double prevNorm, double norm) const;
  void StartTransition(int layer, int to, float duration, float offset);
  AnimatorStateInfo Info(int layer, int state, double time) const;

  std::vector<Param> params_;
  std::vector<std::string> paramNames_;  // by the index of params_
  std::vector<LayerRun> layers_;
  // Held, not just pointed at: the compiled transitions point into it, and a freed controller's
  // address could come back as a new one.
  std::shared_ptr<const AnimatorController> boundRef_;
  const AnimatorController* bound_ = nullptr;
  bool needsRebind_ = false;
  std::vector<std::uint64_t> warned_;

  std::array<Vector3, 4> ikPosition_{};
  std::array<Quaternion, 4> ikRotation_{Quat::identity, Quat::identity, Quat::identity,
                                        Quat::identity};
  std::array<float, 4> ikPositionWeight_{};
  std::array<float, 4> ikRotationWeight_{};
  Vector3 lookAt_{0, 0, 0};
  std::array<float, 5> lookAtWeight_{0, 0, 1, 0, 0.5f};
  struct Hint {
    Vector3 position{0, 0, 0};
    float weight = 0.0f;
  };
  Hint hints_[4];
};

}  // namespace engine
