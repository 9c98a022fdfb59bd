/*
 * Plays named clips by keeping one state per name, each with its own clock, weight and fade. While
 * enabled, the component sits in the animation service's list, and the service's call to Advance
 * moves the playing states, queues the events they pass, applies fades and stops what has
 * finished. Play and CrossFade only set states up; nothing moves and no event fires before the
 * next Advance.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
// Float steps of a frame rarely land exactly on the clip's end: within this much of it the clip
// has ended, so a clip of 1 s at speed 2 stops on the frame where 0.5 s have passed.
float EndTolerance(float length) {
  return 1e-5f * std::max(1.0f, length);
}
}  // namespace

void Animation::OnEnable() {
  Runtime::Current().Service<AnimationService>().animations.Add(this);
}

void Animation::OnDisable() {
  // Only the stepping ends here: states keep their time and enabled flag, so playback goes on from
  // the same point after OnEnable, and isPlaying stays true meanwhile.
  Runtime::Current().Service<AnimationService>().animations.Remove(this);
}

void Animation::Start() {
  if (playAutomatically && !clip.name.empty()) Play();
}

void Animation::AddClip(const AnimationClip& c) {
  AddClip(c, c.name);
}

void Animation::AddClip(const AnimationClip& c, const std::string& newName) {
  if (newName.empty()) {
    Log::Warning("Animation on '", name(), "': a clip needs a name; not added");
    return;
  }
  AnimationClip copy = c;
  copy.name = newName;
  if (copy.length < 0.0f) {
    Log::Warning("Animation on '", name(), "': clip '", newName, "' has negative length ",
                 copy.length, "; using 0");
    copy.length = 0.0f;
  }
  // Replacing a clip leaves time, speed, weight and enabled alone, so a playing state carries on
  // with the new clip.
  if (AnimationState* s = Find(newName)) {
    s->clip = copy;
    s->wrapMode = copy.wrapMode;
  } else {
    auto state = std::make_unique<AnimationState>();
    state->name = newName;
    state->clip = copy;
    state->wrapMode = copy.wrapMode;
    // States live behind unique_ptr so that pointers from GetState survive growth of the vector;
    // RemoveClip ends their life.
    states_.push_back(std::move(state));
  }
  if (clip.name.empty()) clip = copy;
}

void Animation::RemoveClip(const std::string& clipName) {
  std::erase_if(states_, [&](const auto& s) { return s->name == clipName; });
}

AnimationState* Animation::Find(const std::string& stateName) const {
  for (const auto& s : states_)
    if (s->name == stateName) return s.get();
  return nullptr;
}

AnimationState* Animation::GetState(const std::string& stateName) const {
  return Find(stateName);
}

AnimationState& Animation::operator[](const std::string& stateName) {
  if (AnimationState* s = Find(stateName)) return *s;
  Log::Warning("Animation on '", name(), "' has no clip named '", stateName, "'");
  missing_ = AnimationState{};
  missing_.name = stateName;
  return missing_;
}

AnimationState* Animation::FindOrAddDefault(const std::string& stateName) {
  if (AnimationState* s = Find(stateName)) return s;
  // The default clip may have been set as a field without AddClip.
  if (!clip.name.empty() && clip.name == stateName) {
    AddClip(clip);
    return Find(stateName);
  }
  return nullptr;
}

WrapMode Animation::EffectiveWrap(const AnimationState& s) const {
  // The first setting that is not Default wins: state, then clip, then component. A Default state
  // with a Loop clip loops even when the component says Once.
  WrapMode w = s.wrapMode != WrapMode::Default ? s.wrapMode : s.clip.wrapMode;
  if (w == WrapMode::Default) w = wrapMode;
  return w == WrapMode::Default ? WrapMode::Once : w;
}

void Animation::StartState(AnimationState& s) {
  if (!s.enabled) {
    s.enabled = true;
    // Lets the first Advance fire an event lying exactly on the start time, which the half-open
    // step would otherwise leave out.
    s.justStarted_ = true;
    // A clip played backwards from 0 would end at once, so it starts at its length: speed -1 on a
    // 2 s clip begins at 2.
    if (s.speed < 0.0f && s.time <= 0.0f) s.time = s.clip.length;
  }
}

void Animation::StopState(AnimationState& s) {
  s.enabled = false;
  s.time = 0.0f;
  s.weight = 0.0f;
  s.fadeRate_ = 0.0f;
  s.justStarted_ = false;
}

bool Animation::Play() {
  if (clip.name.empty()) {
    Log::Warning("Animation on '", name(), "' has no default clip to play");
    return false;
  }
  return Play(clip.name);
}

bool Animation::Play(const std::string& stateName) {
  AnimationState* target = FindOrAddDefault(stateName);
  if (!target) {
    Log::Warning("Animation on '", name(), "': cannot play '", stateName, "', no such clip");
    return false;
  }
  for (auto& s : states_)
    if (s.get() != target && s->layer == target->layer) StopState(*s);
  StartState(*target);
  target->weight = 1.0f;
  // Cancels a fade in progress; left running, a fade-out would pull the weight back to 0 and stop
  // the clip just played.
  target->fadeRate_ = 0.0f;
  return true;
}

void Animation::CrossFade(const std::string& stateName, float fadeLength) {
  AnimationState* target = FindOrAddDefault(stateName);
  if (!target) {
    Log::Warning("Animation on '", name(), "': cannot cross-fade to '", stateName,
                 "', no such clip");
    return;
  }
  if (fadeLength <= 0.0f) {
    Play(stateName);
    return;
  }
  // At 0.5 s the rate is 2 per second, so a state at weight 0.5 fades out in 0.25 s. The target
  // likewise climbs from its present weight.
  const float rate = 1.0f / fadeLength;
  for (auto& s : states_) {
    if (s.get() == target || s->layer != target->layer || !s->enabled) continue;
    s->fadeTarget_ = 0.0f;
    s->fadeRate_ = rate;
  }
  StartState(*target);
  target->fadeTarget_ = 1.0f;
  target->fadeRate_ = rate;
}

void Animation::Stop() {
  for (auto& s : states_)
    StopState(*s);
}

void Animation::Stop(const std::string& stateName) {
  if (AnimationState* s = Find(stateName)) StopState(*s);
}

void Animation::Rewind(const std::string& stateName) {
  if (AnimationState* s = Find(stateName)) s->time = s->speed < 0.0f ? s->clip.length : 0.0f;
}

bool Animation::isPlaying() const {
  for (const auto& s : states_)
    if (s->enabled) return true;
  return false;
}

bool Animation::IsPlaying(const std::string& stateName) const {
  AnimationState* s = Find(stateName);
  return s && s->enabled;
}

void Animation::Advance(float dt) {
  struct Pending {
    std::string function;
    Value argument;
    std::string clip;
  };
  std::vector<Pending> fired;
  std::vector<const AnimationEvent*> passes;
  for (auto& sp : states_) {
    AnimationState& s = *sp;
    if (!s.enabled) continue;
    const WrapMode wrap = EffectiveWrap(s);
    const float length = std::max(0.0f, s.clip.length);
    const double from = s.time;
    double to = from + static_cast<double>(dt) * s.speed;
    bool ended = false;
    if (wrap == WrapMode::Once || wrap == WrapMode::ClampForever) {
      const float tol = EndTolerance(length);
      // Clamping to the length lets events on the last instant fire; under ClampForever later
      // frames start and end on that same time, so they fire nothing more.
      if (s.speed >= 0.0f && to >= length - tol) {
        to = length;
        ended = wrap == WrapMode::Once;
      } else if (s.speed < 0.0f && to <= tol) {
        to = 0.0;
        ended = wrap == WrapMode::Once;
      }
    }
    passes.clear();
    detail::CollectEventPasses(s.clip, wrap, from, to, s.justStarted_, passes);
    // Copied by value, since a receiver may remove the clip that owns the event while the queue is
    // still being sent.
    for (const AnimationEvent* e : passes)
      fired.push_back({e->functionName, e->argument, s.name});
    s.justStarted_ = false;
    s.time = static_cast<float>(to);

    if (s.fadeRate_ > 0.0f) {
      // Uses dt without the state's speed, so fades last their stated time whatever the clip's
      // speed; min and max land exactly on the target, which the equality below needs.
      const float step = s.fadeRate_ * dt;
      s.weight = s.weight < s.fadeTarget_ ? std::min(s.fadeTarget_, s.weight + step)
                                          : std::max(s.fadeTarget_, s.weight - step);
      if (s.weight == s.fadeTarget_) {
        s.fadeRate_ = 0.0f;
        if (s.fadeTarget_ <= 0.0f) ended = true;
      }
    }
    if (ended) StopState(s);
  }
  // Events run after every state has moved: a receiver may play, stop or remove clips.
  for (const Pending& p : fired) {
    if (!gameObject()->SendMessage(p.function, p.argument))
      Log::Warning("animation event '", p.function, "' of clip '", p.clip, "' on '", name(),
                   "' has no receiver");
  }
}

}  // namespace engine
