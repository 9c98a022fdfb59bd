/*
 * Runs an AnimatorController as one state machine per layer, with a single parameter table shared
 * by the layers. Bind compiles the controller into transitions that refer to states and parameters
 * by index; calls that need the controller go through EnsureBound, so a swapped one is picked up
 * at the next use. Advance does one frame: it moves the clocks of the current and incoming states,
 * finishes a running fade or takes at most one transition per layer, calls the IK receivers and
 * last sends the clip events. Parameter setters only store values, which the next Advance tests.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
const char* TypeName(AnimatorControllerParameterType t) {
  switch (t) {
    case AnimatorControllerParameterType::Float:
      return "float";
    case AnimatorControllerParameterType::Int:
      return "int";
    case AnimatorControllerParameterType::Bool:
      return "bool";
    case AnimatorControllerParameterType::Trigger:
      return "trigger";
  }
  return "float";
}

// A condition's mode is the only hint to the type of an undeclared parameter. Trigger is never
// inferred, so such a flag stays set after a transition has tested it.
AnimatorControllerParameterType InferType(AnimatorConditionMode mode) {
  switch (mode) {
    case AnimatorConditionMode::If:
    case AnimatorConditionMode::IfNot:
      return AnimatorControllerParameterType::Bool;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
      return AnimatorControllerParameterType::Float;
    default:
      return AnimatorControllerParameterType::Int;
  }
}

int GoalIndex(AvatarIKGoal goal) {
  const int i = static_cast<int>(goal);
  return (i >= 0 && i < 4) ? i : 0;
}
}  // namespace

bool AnimatorStateInfo::IsName(std::string_view n) const {
  // An empty info, as returned for a missing state or layer, matches no name.
  if (name.empty()) return false;
  const std::uint64_t h = HashName(n);
  return h == shortNameHash || h == fullPathHash;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle and binding

void Animator::OnEnable() {
  Runtime::Current().Service<AnimationService>().animators.Add(this);
  // Coming back from OnDisable, layers return to their default states and running transitions are
  // dropped, while parameter values stay.
  if (needsRebind_) {
    needsRebind_ = false;
    Rebind();
  }
}

void Animator::OnDisable() {
  Runtime::Current().Service<AnimationService>().animators.Remove(this);
  needsRebind_ = true;
}

void Animator::EnsureBound() const {
  // Binding is lazy: the pointer is compared at each use, so a new controller takes effect without
  // a call. Edits inside the same controller go unnoticed until Rebind.
  if (bound_ != runtimeAnimatorController.get()) const_cast<Animator*>(this)->Bind();
}

void Animator::Rebind() {
  bound_ = nullptr;
  Bind();
}

void Animator::Bind() {
  boundRef_ = runtimeAnimatorController;
  const AnimatorController* ctl = boundRef_.get();
  // Set before the layers are built, because FindStateIndex looks names up through it.
  bound_ = ctl;
  layers_.clear();
  if (!ctl) return;
  // Values set before the controller arrived are kept; declared defaults fill the rest.
  for (const auto& decl : ctl->parameters) {
    Param* p = FindParam(Name(decl.name));
    if (!p) {
      Param np;
      np.hash = HashName(decl.name);
      np.type = decl.type;
      np.f = decl.defaultFloat;
      np.i = decl.defaultInt;
      // A trigger starts unset whatever its declared default, so none is pending at the start.
      np.b = decl.type == AnimatorControllerParameterType::Trigger ? false : decl.defaultBool;
      params_.push_back(np);
      paramNames_.push_back(decl.name);
    } else {
      p->type = decl.type;
    }
  }
  for (std::size_t li = 0; li < ctl->layers.size(); ++li) {
    const AnimatorControllerLayer& layer = ctl->layers[li];
    LayerRun run;
    // The first layer starts at full weight whatever its declared default; the others are clamped
    // to 0 to 1.
    run.weight = li == 0 ? 1.0f : std::clamp(layer.defaultWeight, 0.0f, 1.0f);
    run.state = FindStateIndex(static_cast<int>(li), layer.defaultState);
    // A missing default name falls back to the first state; a layer without states keeps -1 and
    // Advance passes it over.
    if (run.state < 0 && !layer.states.empty()) run.state = 0;
    // Same order as the layer's states, since Info looks a hash up by state index.
    for (const AnimatorState& st : layer.states)
      run.fullPathHashes.push_back(HashName(layer.name + "." + st.name));
    for (const AnimatorTransition& t : layer.transitions) {
      CompiledTransition ct;
      // Points into the controller's transition list, which must stay in place while the animator
      // is bound to it.
      ct.source = &t;
      // -1 stands for any state. A misspelt source name gives -1 as well, so the check below drops
      // it before it could match every state.
      ct.from = t.from.empty() ? -1 : FindStateIndex(static_cast<int>(li), t.from);
      ct.to = FindStateIndex(static_cast<int>(li), t.to);
      if ((!t.from.empty() && ct.from < 0) || ct.to < 0) {
        Log::Warning("Animator on '", name(), "': transition '",
                     t.from.empty() ? "Any State" : t.from, "' -> '", t.to, "' in layer '",
                     layer.name, "' names a missing state; ignored");
        continue;
      }
      for (const AnimatorCondition& c : t.conditions) {
        Param* p = FindParam(Name(c.parameter));
        if (!p) {
          Log::Warning("Animator on '", name(), "': condition on undeclared parameter '",
                       c.parameter, "'; adding it as ", TypeName(InferType(c.mode)));
          Param np;
          np.hash = HashName(c.parameter);
          np.type = InferType(c.mode);
          // params_ and paramNames_ must grow together: one index serves both.
          params_.push_back(np);
          paramNames_.push_back(c.parameter);
          // push_back may have moved the array, so the pointer is taken again.
          p = &params_.back();
        }
        // An index stays good when later parameters make the array grow; a pointer would not.
        ct.conditions.push_back({static_cast<int>(p - params_.data()), c.mode, c.threshold});
      }
      run.transitions.push_back(std::move(ct));
    }
    layers_.push_back(std::move(run));
  }
}

// ---------------------------------------------------------------------------------------------
// Parameters

Animator::Param* Animator::FindParam(Name n) {
  // Matches by hash alone. The pointer holds only until a parameter is added.
  for (Param& p : params_)
    if (p.hash == n.hash) return &p;
  return nullptr;
}

const Animator::Param* Animator::FindParam(Name n) const {
  for (const Param& p : params_)
    if (p.hash == n.hash) return &p;
  return nullptr;
}

Animator::Param* Animator::Require(Name n, AnimatorControllerParameterType type, const char* what) {
  // Binds first, so declared types are known before the check. Null comes back only on a type
  // clash; an absent parameter is added, which also lets game code set values before a controller
  // arrives.
  EnsureBound();
  if (Param* p = FindParam(n)) {
    if (p->type == type) return p;
    // A trigger and a bool are both flags; game code mixes them up often enough.
    const bool flags = (p->type == AnimatorControllerParameterType::Bool ||
                        p->type == AnimatorControllerParameterType::Trigger) &&
                       (type == AnimatorControllerParameterType::Bool ||
                        type == AnimatorControllerParameterType::Trigger);
    if (flags) return p;
    // One warning per parameter, so a setter called each frame does not flood the log.
    if (std::find(warned_.begin(), warned_.end(), n.hash) == warned_.end()) {
      warned_.push_back(n.hash);
      Log::Warning("Animator on '", name(), "': ", what, " on '",
                   paramNames_[static_cast<std::size_t>(p - params_.data())], "', which is a ",
                   TypeName(p->type), "; ignored");
    }
    return nullptr;
  }
  Log::Warning("Animator on '", name(), "': parameter '", n.text, "' does not exist; adding it as ",
               TypeName(type));
  Param np;
  np.hash = n.hash;
  np.type = type;
  params_.push_back(np);
  paramNames_.emplace_back(n.text);
  return &params_.back();
}

void Animator::SetFloat(Name n, float value) {
  if (Param* p = Require(n, AnimatorControllerParameterType::Float, "SetFloat")) {
    p->f = value;
    p->velocity = 0.0f;
  }
}

void Animator::SetFloat(Name n, float value, float dampTime, float deltaTime) {
  Param* p = Require(n, AnimatorControllerParameterType::Float, "SetFloat");
  if (!p) return;
  if (dampTime <= 0.0f) {
    p->f = value;
    p->velocity = 0.0f;
    return;
  }
  if (deltaTime <= 0.0f) return;
  // The velocity carries over between calls, so the value eases towards its goal over repeated
  // calls rather than in one.
  p->f = Mathf::SmoothDamp(p->f, value, p->velocity, dampTime, deltaTime);
}

float Animator::GetFloat(Name n) const {
  EnsureBound();
  const Param* p = FindParam(n);
  return p ? (p->type == AnimatorControllerParameterType::Int ? static_cast<float>(p->i) : p->f)
           : 0.0f;
}

void Animator::SetBool(Name n, bool value) {
  if (Param* p = Require(n, AnimatorControllerParameterType::Bool, "SetBool")) p->b = value;
}

bool Animator::GetBool(Name n) const {
  EnsureBound();
  const Param* p = FindParam(n);
  return p && p->b;
}

void Animator::SetInteger(Name n, int value) {
  if (Param* p = Require(n, AnimatorControllerParameterType::Int, "SetInteger")) p->i = value;
}

int Animator::GetInteger(Name n) const {
  EnsureBound();
  const Param* p = FindParam(n);
  // The cast cuts towards zero: a Float of 2.9 reads as 2, and -2.9 as -2.
  return p ? (p->type == AnimatorControllerParameterType::Float ? static_cast<int>(p->f) : p->i)
           : 0;
}

void Animator::SetTrigger(Name n) {
  // The flag stays up until a transition that tests it is taken or ResetTrigger clears it, so one
  // set during a fade waits for the fade's end.
  if (Param* p = Require(n, AnimatorControllerParameterType::Trigger, "SetTrigger")) p->b = true;
}

void Animator::ResetTrigger(Name n) {
  if (Param* p = Require(n, AnimatorControllerParameterType::Trigger, "ResetTrigger")) p->b = false;
}

bool Animator::HasParameter(Name n) const {
  EnsureBound();
  return FindParam(n) != nullptr;
}

// ---------------------------------------------------------------------------------------------
// States

const AnimatorState* Animator::State(int layer, int index) const {
  if (!bound_ || layer < 0 || layer >= static_cast<int>(bound_->layers.size())) return nullptr;
  const auto& states = bound_->layers[static_cast<std::size_t>(layer)].states;
  if (index < 0 || index >= static_cast<int>(states.size())) return nullptr;
  return &states[static_cast<std::size_t>(index)];
}

int Animator::FindStateIndex(int layer, std::string_view stateName) const {
  const AnimatorController* ctl = bound_;
  if (!ctl || layer < 0 || layer >= static_cast<int>(ctl->layers.size())) return -1;
  const auto& states = ctl->layers[static_cast<std::size_t>(layer)].states;
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

bool Animator::ResolveState(const std::string& stateName, int layer, int& outLayer,
                            int& outState) const {
  EnsureBound();
  if (!bound_) return false;
  std::string_view shortName = stateName;
  int only = layer;
  // "Layer Name.State" picks the layer by name.
  if (auto dot = stateName.find('.'); dot != std::string::npos) {
    // If the text before the first dot names a layer, it overrides the layer argument:
    // "Upper.Fire" with layer 0 searches only Upper. Otherwise the dot counts as part of the
    // state's own name.
    const int byName = GetLayerIndex(stateName.substr(0, dot));
    if (byName >= 0) {
      only = byName;
      shortName = std::string_view(stateName).substr(dot + 1);
    }
  }
  for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
    // A negative layer searches them in order, and the first layer with the state wins.
    if (only >= 0 && l != only) continue;
    const int s = FindStateIndex(l, shortName);
    if (s >= 0) {
      outLayer = l;
      outState = s;
      return true;
    }
  }
  return false;
}

bool Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  int l = -1, s = -1;
  if (!ResolveState(stateName, layer, l, s)) {
    Log::Warning("Animator on '", name(), "': no state '", stateName, "' to play");
    return false;
  }
  LayerRun& run = layers_[static_cast<std::size_t>(l)];
  run.state = s;
  // Drops a running transition, so the state is not replaced when the old fade would have ended.
  run.next = -1;
  run.time = static_cast<double>(normalizedTime) * State(l, s)->motion.length;
  return true;
}

bool Animator::CrossFade(const std::string& stateName, float normalizedDuration, int layer) {
  int l = -1, s = -1;
  if (!ResolveState(stateName, layer, l, s)) {
    Log::Warning("Animator on '", name(), "': no state '", stateName, "' to cross-fade to");
    return false;
  }
  const AnimatorState* cur = State(l, layers_[static_cast<std::size_t>(l)].state);
  // The duration is a share of the current state's length: 0.25 while a 2 s state plays gives 0.5
  // s. With no current state it is 0 and the switch is immediate.
  const float seconds = normalizedDuration * (cur ? cur->motion.length : 0.0f);
  StartTransition(l, s, seconds, 0.0f);
  return true;
}

bool Animator::CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer) {
  int l = -1, s = -1;
  if (!ResolveState(stateName, layer, l, s)) {
    Log::Warning("Animator on '", name(), "': no state '", stateName, "' to cross-fade to");
    return false;
  }
  StartTransition(l, s, seconds, 0.0f);
  return true;
}

void Animator::StartTransition(int layer, int to, float duration, float offset) {
  LayerRun& run = layers_[static_cast<std::size_t>(layer)];
  const double start = static_cast<double>(offset) * State(layer, to)->motion.length;
  // With nothing to fade from, or no time to fade in, the target becomes current at once.
  if (duration <= 0.0f || run.state < 0) {
    run.state = to;
    run.time = start;
    run.next = -1;
    return;
  }
  // A cross-fade called during another replaces the incoming state; the outgoing one stays the
  // source and the fade starts over.
  run.next = to;
  run.nextTime = start;
  run.fadeElapsed = 0.0f;
  run.fadeDuration = duration;
}

float Animator::StateSpeed(const AnimatorState& s) const {
  float multiplier = 1.0f;
  if (!s.speedParameter.empty())
    if (const Param* p = FindParam(Name(s.speedParameter))) multiplier = p->f;
  return s.speed * multiplier;
}

AnimatorStateInfo Animator::Info(int layer, int state, double time) const {
  AnimatorStateInfo info;
  const AnimatorState* s = State(layer, state);
  if (!s) return info;
  info.name = s->name;
  info.tag = s->tag;
  info.shortNameHash = HashName(s->name);
  info.fullPathHash =
      layers_[static_cast<std::size_t>(layer)].fullPathHashes[static_cast<std::size_t>(state)];
  info.length = s->motion.length;
  // Not wrapped: 5 s into a 2 s loop reads 2.5, two full rounds and a half.
  info.normalizedTime = s->motion.length > 0 ? static_cast<float>(time / s->motion.length) : 0.0f;
  info.speed = s->speed;
  // Divides the state's own speed out again: 3 over 2 gives 1.5. At speed 0 it divides by 1 and
  // answers 0.
  info.speedMultiplier = StateSpeed(*s) / (s->speed != 0.0f ? s->speed : 1.0f);
  info.loop = s->motion.looping();
  return info;
}

namespace {
bool LayerOk(const char* what, int layer, int count, const std::string& owner) {
  if (layer >= 0 && layer < count) return true;
  Log::Warning("Animator on '", owner, "': ", what, "(", layer, ") has no such layer (", count,
               " layers)");
  return false;
}
}  // namespace

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  EnsureBound();
  if (!LayerOk("GetCurrentAnimatorStateInfo", layer, layerCount(), name())) return {};
  const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
  return Info(layer, run.state, run.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  EnsureBound();
  if (!LayerOk("GetNextAnimatorStateInfo", layer, layerCount(), name())) return {};
  const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
  return run.next >= 0 ? Info(layer, run.next, run.nextTime) : AnimatorStateInfo{};
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
  EnsureBound();
  std::vector<AnimatorClipInfo> out;
  if (!LayerOk("GetCurrentAnimatorClipInfo", layer, layerCount(), name())) return out;
  const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
  if (const AnimatorState* s = State(layer, run.state)) {
    float w = 1.0f;
    // During a fade only the outgoing clip is listed, with what is left of the fade: 0.1 s into
    // 0.4 s gives 0.75.
    if (run.next >= 0 && run.fadeDuration > 0.0f)
      w = 1.0f - std::clamp(run.fadeElapsed / run.fadeDuration, 0.0f, 1.0f);
    out.push_back({&s->motion, w});
  }
  return out;
}

bool Animator::IsInTransition(int layer) const {
  EnsureBound();
  return layer >= 0 && layer < layerCount() && layers_[static_cast<std::size_t>(layer)].next >= 0;
}

bool Animator::HasState(int layer, Name stateName) const {
  EnsureBound();
  if (!bound_ || layer < 0 || layer >= layerCount()) return false;
  for (const auto& s : bound_->layers[static_cast<std::size_t>(layer)].states)
    if (HashName(s.name) == stateName.hash) return true;
  return false;
}

int Animator::layerCount() const {
  EnsureBound();
  return static_cast<int>(layers_.size());
}

std::string Animator::GetLayerName(int layer) const {
  EnsureBound();
  if (!bound_ || layer < 0 || layer >= layerCount()) return {};
  return bound_->layers[static_cast<std::size_t>(layer)].name;
}

int Animator::GetLayerIndex(const std::string& layerName) const {
  EnsureBound();
  if (!bound_) return -1;
  for (std::size_t i = 0; i < bound_->layers.size(); ++i)
    if (bound_->layers[i].name == layerName) return static_cast<int>(i);
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  EnsureBound();
  return (layer >= 0 && layer < layerCount()) ? layers_[static_cast<std::size_t>(layer)].weight
                                              : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
  EnsureBound();
  if (!LayerOk("SetLayerWeight", layer, layerCount(), name())) return;
  // Advance does not read the weight, so a layer at 0 still changes states and fires events. A
  // rebind brings the default back.
  layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// ---------------------------------------------------------------------------------------------
// IK targets

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
  // IK targets are only stored; they stay until overwritten, and a rebind leaves them alone.
  ikPosition_[GoalIndex(goal)] = position;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
  ikPositionWeight_[GoalIndex(goal)] = std::clamp(weight, 0.0f, 1.0f);
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
  ikRotation_[GoalIndex(goal)] = rotation;
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
  ikRotationWeight_[GoalIndex(goal)] = std::clamp(weight, 0.0f, 1.0f);
}
Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const {
  return ikPosition_[GoalIndex(goal)];
}
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
  return ikPositionWeight_[GoalIndex(goal)];
}
Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const {
  return ikRotation_[GoalIndex(goal)];
}
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const {
  return ikRotationWeight_[GoalIndex(goal)];
}
void Animator::SetLookAtPosition(const Vector3& position) {
  lookAt_ = position;
}
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
  lookAtWeight_ = {std::clamp(weight, 0.0f, 1.0f), std::clamp(bodyWeight, 0.0f, 1.0f),
                   std::clamp(headWeight, 0.0f, 1.0f), std::clamp(eyesWeight, 0.0f, 1.0f),
                   std::clamp(clampWeight, 0.0f, 1.0f)};
}

// ---------------------------------------------------------------------------------------------
// The update

bool Animator::ConditionsHold(const CompiledTransition& t) const {
  // Conditions are joined by "and"; with none the answer is true, which leaves the exit time alone
  // to decide.
  for (const CompiledCondition& c : t.conditions) {
    const Param& p = params_[static_cast<std::size_t>(c.param)];
    const bool isInt = p.type == AnimatorControllerParameterType::Int;
    const float value = isInt ? static_cast<float>(p.i) : p.f;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = p.b;
        break;
      case AnimatorConditionMode::IfNot:
        ok = !p.b;
        break;
      case AnimatorConditionMode::Greater:
        ok = value > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = value < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        // Thresholds are floats, so an Int compares with the nearest whole number: 2.9999 counts
        // as 3. Floats get a tolerance of one millionth.
        ok = isInt ? p.i == static_cast<int>(std::lround(c.threshold))
                   : std::abs(value - c.threshold) < 1e-6f;
        break;
      case AnimatorConditionMode::NotEqual:
        ok = isInt ? p.i != static_cast<int>(std::lround(c.threshold))
                   : std::abs(value - c.threshold) >= 1e-6f;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::ExitTimeReached(const CompiledTransition& t, double prevNorm, double norm) const {
  const AnimatorTransition& src = *t.source;
  if (!src.hasExitTime) return true;
  const double e = src.exitTime;
  // From 1 upwards the time is counted in whole plays and stays reached: 2.5 holds from two and a
  // half rounds onwards.
  if (e >= 1.0) return norm >= e - 1e-6;
  // Below 1 the exit time comes round once per loop; it counts in the frame that crosses it.
  return std::floor(norm - e + 1e-6) > std::floor(prevNorm - e + 1e-6);
}

void Animator::Advance(float dt) {
  EnsureBound();
  if (!bound_ || layers_.empty()) return;
  // The animator's speed scales clips and fades alike: at 2, a 0.5 s fade takes 0.25 s.
  const float step = dt * speed;

  struct Pending {
    std::string function;
    Value argument;
    std::string clip;
  };
  std::vector<Pending> fired;
  std::vector<const AnimationEvent*> passes;
  auto advanceState = [&](int layer, int state, double& time) -> std::pair<double, double> {
    const AnimatorState* s = State(layer, state);
    if (!s) return {0.0, 0.0};
    const double from = time;
    // The clock is not wrapped at the clip's length, since event passes and exit times past 1
    // count on a running total.
    time += static_cast<double>(step) * StateSpeed(*s);
    passes.clear();
    detail::CollectEventPasses(s->motion, s->motion.looping() ? s->motion.wrapMode : WrapMode::Once,
                               from, time, false, passes);
    for (const AnimationEvent* e : passes)
      fired.push_back({e->functionName, e->argument, s->motion.name});
    const double len = s->motion.length;
    // Answers the time in clip lengths before and after the step, for ExitTimeReached. A zero
    // length gives 0 twice, so there an exit time is never reached.
    return len > 0 ? std::pair{from / len, time / len} : std::pair{0.0, 0.0};
  };

  for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
    LayerRun& run = layers_[static_cast<std::size_t>(l)];
    if (run.state < 0) continue;
    auto [prevNorm, norm] = advanceState(l, run.state, run.time);
    if (run.next >= 0) {
      // The incoming state runs during the fade as well, so its events fire and its clock is
      // already under way when it takes over.
      advanceState(l, run.next, run.nextTime);
      // The absolute value lets a fade finish while the animator runs backwards.
      run.fadeElapsed += std::abs(step);
      if (run.fadeElapsed >= run.fadeDuration - 1e-6f) {
        run.state = run.next;
        run.time = run.nextTime;
        run.next = -1;
      }
      continue;  // no new transition starts while one runs
    }
    // Any-state transitions come first, then the current state's own, in declared order.
    const CompiledTransition* taken = nullptr;
    for (int pass = 0; pass < 2 && !taken; ++pass)
      for (const CompiledTransition& t : run.transitions) {
        if (pass == 0 && t.from != -1) continue;
        if (pass == 1 && t.from != run.state) continue;
        // Without this a Bool held true would restart the current state again and again through an
        // any-state transition. A state's own transition to itself is not held back.
        if (pass == 0 && t.to == run.state && !t.source->canTransitionToSelf) continue;
        if (!ExitTimeReached(t, prevNorm, norm) || !ConditionsHold(t)) continue;
        taken = &t;
        break;
      }
    if (!taken) continue;
    // The transition uses up the triggers it tested, so no other transition sees them.
    for (const CompiledCondition& c : taken->conditions) {
      Param& p = params_[static_cast<std::size_t>(c.param)];
      // Layers share the parameters and run in order, so a trigger used by layer 0 is gone before
      // layer 1 tests it in this frame. Bools stay as they are.
      if (p.type == AnimatorControllerParameterType::Trigger) p.b = false;
    }
    StartTransition(l, taken->to, taken->source->duration, taken->source->offset);
  }

  const AnimatorController* ctl = bound_;
  // IK comes after every layer has moved, so receivers read the states of this frame.
  for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
    if (!ctl->layers[static_cast<std::size_t>(l)].ikPass) continue;
    // By index: a receiver may add components to the object while it runs.
    const auto& comps = gameObject()->components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
      Component* c = comps[i].get();
      if (c->destroyPending()) continue;
      auto* receiver = dynamic_cast<AnimatorIKReceiver*>(c);
      if (!receiver) continue;
      // A receiver that is not a Behaviour is not put to this test and is called regardless.
      if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
      receiver->OnAnimatorIK(l);
    }
  }

  // Events go out last, from copies, so a receiver may call Play or change the controller without
  // disturbing the loops above.
  for (const Pending& p : fired) {
    if (!gameObject()->SendMessage(p.function, p.argument))
      Log::Warning("animation event '", p.function, "' of clip '", p.clip, "' on '", name(),
                   "' has no receiver");
  }
}

}  // namespace engine
