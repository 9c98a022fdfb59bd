#pragma once
// A sound emitter: one main clip (Play, Pause, Stop, looping) plus any number of overlapping
// one-shots (gunfire, footsteps). No device output yet; the timing is exact so gameplay that
// waits for a sound to end behaves as it will with a real device.
//
// isPlaying() is true while the main clip or any one-shot is sounding and the source is not
// paused. A clip lasts length / |pitch| seconds of game time; a looping main clip plays until
// stopped. Disabling the source stops it; enabling it plays again when playOnAwake is set.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace engine {

class AudioSource : public Behaviour {
  ENGINE_COMPONENT(AudioSource, Behaviour)

 public:
  AudioClipPtr clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  float spatialBlend = 0.0f;  // 0: 2D, 1: fully 3D
  bool playOnAwake = true;
  bool ignoreListenerPause = false;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  int priority = 128;
  float time = 0.0f;  // seconds into the main clip

  void Play();
  void PlayDelayed(float seconds);
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
  void Pause();
  void UnPause();
  void Stop();

  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

  // A temporary object at `position` that plays the clip once and is destroyed when it ends.
  static AudioSource* PlayClipAtPoint(const AudioClipPtr& clip, const Vector3& position,
                                      float volume = 1.0f);

  // One frame of playback (the audio service calls it after Update).
  void Advance(float dt);

  // What is sounding now, for the mixer: `f(clip, voiceId, secondsIn, volumeScale, isMain)` for
  // the main clip (once any delay is over) and for each one-shot. A new id is a new sound.
  template <class F>
  void ForEachSounding(F&& f) const {
    if (playing_ && clip && delay_ <= 0.0f) f(*clip, voiceId_, time, 1.0f, true);
    for (const Voice& v : oneShots_)
      f(*v.clip, v.id, v.elapsed, v.volumeScale, false);
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Voice {
    AudioClipPtr clip;
    float volumeScale = 1.0f;
    float elapsed = 0.0f;
    std::uint64_t id = 0;
  };
  void RecordPlay(const AudioClip& c, float volumeScale, bool oneShot);

  std::vector<Voice> oneShots_;
  float delay_ = 0.0f;
  std::uint64_t voiceId_ = 0;
  bool playing_ = false;
  bool paused_ = false;
};

}  // namespace engine
