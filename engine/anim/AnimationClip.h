#pragma once
// Clip data shared by the legacy Animation component and the Animator's states: a length, how
// it wraps, and events at clip times that call named operations on the object.
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

struct AnimationEvent {
  float time = 0.0f;  // seconds into the clip
  std::string functionName;
  Value argument;
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds
  WrapMode wrapMode = WrapMode::Default;
  std::vector<AnimationEvent> events;

  AnimationClip() = default;
  AnimationClip(std::string name_, float length_, WrapMode wrap = WrapMode::Default)
      : name(std::move(name_)), length(length_), wrapMode(wrap) {}

  AnimationClip& AddEvent(float time, std::string functionName, Value argument = {});
  bool looping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }
};

namespace detail {
// The events a playhead passes going from `from` to `to` seconds (either direction), in the
// order it passes them. The playhead is unbounded for looping clips; an event is passed once
// each time the clip-local time crosses it. `includeStart` also counts an event sitting exactly
// at `from` (a clip that has just started passes its time-0 events).
void CollectEventPasses(const AnimationClip& clip, WrapMode wrap, double from, double to,
                        bool includeStart, std::vector<const AnimationEvent*>& out);
}  // namespace detail

}  // namespace engine
