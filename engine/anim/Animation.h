#pragma once
// The legacy clip player: named clips, each with a playing state (time, speed, weight), Play,
// CrossFade and Stop, and events at clip times delivered as messages to the object.
//
// A clip that does not loop (Once, or Default on a Default component) plays for
// length / |speed| seconds of game time and then stops and rewinds; ClampForever holds its
// last frame and keeps counting as playing; Loop and PingPong play until stopped. A state's
// `time` keeps running past the length for looping clips (normalizedTime goes above 1).
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AnimationState {
 public:
  std::string name;
  AnimationClip clip;
  float speed = 1.0f;
  float time = 0.0f;  // seconds
  float weight = 0.0f;
  bool enabled = false;  // playing
  WrapMode wrapMode = WrapMode::Default;
  int layer = 0;

  float length() const { return clip.length; }
  float normalizedTime() const { return clip.length > 0 ? time / clip.length : 0.0f; }
  void SetNormalizedTime(float t) { time = t * clip.length; }

 private:
  friend class Animation;
  float fadeTarget_ = 1.0f;
  float fadeRate_ = 0.0f;  // weight per second; 0: no fade running
  bool justStarted_ = false;
};

class Animation : public Behaviour {
  ENGINE_COMPONENT(Animation, Behaviour)

 public:
  // The default clip: what Play() plays, and what starts by itself when playAutomatically.
  AnimationClip clip;
  bool playAutomatically = true;
  // Used by clips whose own wrap mode is Default; Default here means Once.
  WrapMode wrapMode = WrapMode::Default;

  // Adds (or replaces) a clip under its own name, or under `newName`. The first clip added
  // to a component without a default clip becomes the default.
  void AddClip(const AnimationClip& clip);
  void AddClip(const AnimationClip& clip, const std::string& newName);
  void RemoveClip(const std::string& name);
  int GetClipCount() const { return static_cast<int>(states_.size()); }

  // The state of a clip; a missing name logs and answers a scratch state that plays nothing.
  AnimationState& operator[](const std::string& name);
  AnimationState* GetState(const std::string& name) const;

  // Plays the clip and stops the others. A clip that is already playing keeps its time.
  bool Play();
  bool Play(const std::string& name);
  // Fades the clip in over fadeLength seconds while every other clip fades out and stops.
  void CrossFade(const std::string& name, float fadeLength = 0.3f);
  void Stop();
  void Stop(const std::string& name);
  void Rewind(const std::string& name);

  bool isPlaying() const;
  bool IsPlaying(const std::string& name) const;

  // One frame of playback (the animation service calls it after Update).
  void Advance(float dt);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  AnimationState* Find(const std::string& name) const;
  AnimationState* FindOrAddDefault(const std::string& name);
  WrapMode EffectiveWrap(const AnimationState& s) const;
  void StartState(AnimationState& s);
  void StopState(AnimationState& s);

  std::vector<std::unique_ptr<AnimationState>> states_;
  AnimationState missing_;
};

}  // namespace engine
