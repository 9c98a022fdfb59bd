#pragma once
// A state machine as content authors declare it: parameters, and per layer the named states
// (each with a clip) and the transitions between them. One controller is shared by every
// Animator that plays it (ten soldiers, one controller); each Animator keeps its own state.
//
// References returned by the Add functions stay valid for the controller's life, so content
// code can chain conditions onto a transition after adding more states.
#include <deque>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Value.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

// If / IfNot test a bool (If also tests a trigger); Greater / Less test a float or an int;
// Equals / NotEqual test an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  // With an exit time the transition waits until the source state's normalized time passes
  // exitTime (below 1: the fraction, on every loop; 1 or more: once, then any time after).
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.0f;  // seconds of cross-fade; 0 switches at once
  float offset = 0.0f;    // normalized start time in the destination state
  // Any-state transitions skip the current state unless this is set.
  bool canTransitionToSelf = false;

  AnimatorTransition& When(AnimatorConditionMode mode, std::string parameter,
                           float threshold = 0.0f);
  AnimatorTransition& If(std::string parameter) {
    return When(AnimatorConditionMode::If, std::move(parameter));
  }
  AnimatorTransition& IfNot(std::string parameter) {
    return When(AnimatorConditionMode::IfNot, std::move(parameter));
  }
  AnimatorTransition& Greater(std::string parameter, float threshold) {
    return When(AnimatorConditionMode::Greater, std::move(parameter), threshold);
  }
  AnimatorTransition& Less(std::string parameter, float threshold) {
    return When(AnimatorConditionMode::Less, std::move(parameter), threshold);
  }
  AnimatorTransition& Equals(std::string parameter, int value) {
    return When(AnimatorConditionMode::Equals, std::move(parameter), static_cast<float>(value));
  }
  AnimatorTransition& NotEqual(std::string parameter, int value) {
    return When(AnimatorConditionMode::NotEqual, std::move(parameter), static_cast<float>(value));
  }
  AnimatorTransition& ExitTime(float normalized) {
    hasExitTime = true;
    exitTime = normalized;
    return *this;
  }
  AnimatorTransition& Duration(float seconds) {
    duration = seconds;
    return *this;
  }
  AnimatorTransition& Offset(float normalized) {
    offset = normalized;
    return *this;
  }
};

struct AnimatorState {
  std::string name;
  std::string tag;
  AnimationClip motion;  // its events fire as the state plays
  float speed = 1.0f;
  // Name of a float parameter that multiplies the speed; empty for none.
  std::string speedParameter;

  AnimatorState& Event(float time, std::string functionName, Value argument = {}) {
    motion.AddEvent(time, std::move(functionName), std::move(argument));
    return *this;
  }
};

struct AnimatorControllerLayer {
  std::string name;
  std::deque<AnimatorState> states;
  std::deque<AnimatorTransition> transitions;
  std::string defaultState;  // empty: the first state added
  // Calls OnAnimatorIK(layer) on the object's receivers each update of this layer.
  bool ikPass = false;
  float defaultWeight = 1.0f;
};

class AnimatorController {
 public:
  AnimatorController();
  explicit AnimatorController(std::string name);

  std::string name;
  std::deque<AnimatorControllerParameter> parameters;
  std::deque<AnimatorControllerLayer> layers;  // layer 0, "Base Layer", always exists

  AnimatorControllerParameter& AddParameter(const std::string& name,
                                            AnimatorControllerParameterType type);
  AnimatorControllerLayer& AddLayer(const std::string& name);
  // A state whose clip has the state's name; loop picks Loop or Once for the clip.
  AnimatorState& AddState(const std::string& name, float length, bool loop = true, int layer = 0);
  AnimatorTransition& AddTransition(const std::string& from, const std::string& to, int layer = 0);
  AnimatorTransition& AddAnyStateTransition(const std::string& to, int layer = 0);

  const AnimatorControllerParameter* FindParameter(const std::string& name) const;

 private:
  AnimatorControllerLayer& Layer(int index);
};

}  // namespace engine
