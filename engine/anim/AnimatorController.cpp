/*
 * Builds the shared state machine by appending to deques and handing back references that content
 * code goes on filling in. Growing a deque at its end leaves references to its elements valid,
 * while erasing or inserting in the middle would not. States and transitions both reach their
 * layer through one index look-up, and transitions refer to states by name only.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

namespace engine {

AnimatorTransition& AnimatorTransition::When(AnimatorConditionMode mode, std::string parameter,
                                             float threshold) {
  // Conditions add up in call order, and returning the transition itself lets several be chained
  // in one expression.
  conditions.push_back({mode, std::move(parameter), threshold});
  return *this;
}

AnimatorController::AnimatorController() : AnimatorController("Controller") {}

AnimatorController::AnimatorController(std::string name_) : name(std::move(name_)) {
  // Layer() falls back to the front element, so the list must not be empty.
  layers.emplace_back().name = "Base Layer";
}

AnimatorControllerParameter& AnimatorController::AddParameter(
    const std::string& paramName, AnimatorControllerParameterType type) {
  // A repeated name reuses the existing entry, so references handed out earlier see the new type
  // and the default values are kept.
  for (auto& p : parameters)
    if (p.name == paramName) {
      if (p.type != type)
        Log::Warning("AnimatorController '", name, "': parameter '", paramName,
                     "' declared again with another type; the new type wins");
      p.type = type;
      return p;
    }
  auto& p = parameters.emplace_back();
  p.name = paramName;
  p.type = type;
  return p;
}

AnimatorControllerLayer& AnimatorController::AddLayer(const std::string& layerName) {
  auto& layer = layers.emplace_back();
  layer.name = layerName;
  return layer;
}

// Layers added later count from 1. An index outside the list, such as -1, lands in the base layer
// with a warning instead of failing.
AnimatorControllerLayer& AnimatorController::Layer(int index) {
  if (index < 0 || index >= static_cast<int>(layers.size())) {
    Log::Warning("AnimatorController '", name, "': no layer ", index, "; using the base layer");
    return layers.front();
  }
  return layers[static_cast<std::size_t>(index)];
}

AnimatorState& AnimatorController::AddState(const std::string& stateName, float length, bool loop,
                                            int layer) {
  AnimatorControllerLayer& l = Layer(layer);
  if (length < 0.0f) {
    Log::Warning("AnimatorController '", name, "': state '", stateName, "' has negative length ",
                 length, "; using 0");
    length = 0.0f;
  }
  for (auto& s : l.states)
    if (s.name == stateName) {
      Log::Warning("AnimatorController '", name, "': state '", stateName,
                   "' declared twice; keeping one");
      // Only the length and wrap mode are replaced; the tag, speed and events set on the first
      // declaration stay.
      s.motion.length = length;
      s.motion.wrapMode = loop ? WrapMode::Loop : WrapMode::Once;
      return s;
    }
  auto& s = l.states.emplace_back();
  s.name = stateName;
  s.motion = AnimationClip(stateName, length, loop ? WrapMode::Loop : WrapMode::Once);
  // The first state added becomes the default unless content has already named one.
  if (l.defaultState.empty()) l.defaultState = stateName;
  return s;
}

AnimatorTransition& AnimatorController::AddTransition(const std::string& from,
                                                      const std::string& to, int layer) {
  // Neither name is looked up here, so a transition may be declared before its states exist.
  auto& t = Layer(layer).transitions.emplace_back();
  t.from = from;
  t.to = to;
  return t;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(const std::string& to, int layer) {
  // An empty source name is what marks a transition as leaving from any state.
  return AddTransition("", to, layer);
}

const AnimatorControllerParameter* AnimatorController::FindParameter(
    const std::string& paramName) const {
  for (auto& p : parameters)
    if (p.name == paramName) return &p;
  return nullptr;
}

}  // namespace engine
