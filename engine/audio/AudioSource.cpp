/*
 * Keeps the timing of one main clip and its one-shots without touching their samples. A play call
 * starts a voice with a fresh id and logs it with the AudioService; Advance then moves the
 * playheads and retires what has ended. Pause and pitch act on the main clip and one-shots
 * together, while delay and looping concern the main clip only.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/AudioService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// A clip has ended when the playhead is within this much of its end: float frame steps
// rarely land on it exactly.
constexpr float kEndTolerance = 1e-5f;

// Unique across runtimes too: the mixer tells a new sound from one playing on by its id.
std::uint64_t NextVoiceId() {
  // Starts at 1 because the mixer skips voices whose id is 0.
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

void AudioSource::OnEnable() {
  Runtime::Current().Service<AudioService>().sources.Add(this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  Runtime::Current().Service<AudioService>().sources.Remove(this);
}

void AudioSource::RecordPlay(const AudioClip& c, float volumeScale, bool oneShot) {
  AudioPlayRecord r;
  r.clip = c.name;
  r.source = gameObject()->path();
  r.volume = std::clamp(volume, 0.0f, 1.0f) * volumeScale;
  r.oneShot = oneShot;
  r.muted = mute;
  r.time = Time::timeAsDouble();
  r.frame = Time::frameCount();
  Runtime::Current().Service<AudioService>().Record(std::move(r));
}

void AudioSource::Play() {
  if (!clip) {
    Log::Warning("AudioSource on '", name(), "': Play() without a clip");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on '", name(), "': cannot play '", clip->name,
                 "' while the source is disabled or its object inactive");
    return;
  }
  playing_ = true;
  paused_ = false;
  delay_ = 0.0f;
  time = 0.0f;
  // A new id makes the mixer start the clip afresh even if it was already playing; one-shots keep
  // theirs and play on.
  voiceId_ = NextVoiceId();
  RecordPlay(*clip, 1.0f, false);
}

void AudioSource::PlayDelayed(float seconds) {
  Play();
  // Play() zeroes delay_, so the delay must be set after it. The play is logged now, not when the
  // delay ends.
  if (playing_) delay_ = std::max(0.0f, seconds);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning("AudioSource on '", name(), "': PlayOneShot() without a clip");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on '", name(), "': cannot play '", oneShot->name,
                 "' while the source is disabled or its object inactive");
    return;
  }
  oneShots_.push_back({oneShot, std::max(0.0f, volumeScale), 0.0f, NextVoiceId()});
  RecordPlay(*oneShot, std::max(0.0f, volumeScale), true);
}

void AudioSource::Pause() {
  // An idle source does not take the pause, so its next one-shot is not held back. A one-shot
  // added while paused waits for UnPause().
  if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() {
  paused_ = false;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  delay_ = 0.0f;
  time = 0.0f;
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  return !paused_ && (playing_ || !oneShots_.empty());
}

void AudioSource::Advance(float dt) {
  if (paused_ || dt <= 0.0f) return;
  const float rate = std::abs(pitch);
  if (playing_) {
    float t = dt;
    if (delay_ > 0.0f) {
      // What the delay leaves of the step is played: a delay of 0.02 in a step of 0.05 moves the
      // clip on by 0.03 at pitch 1. Pitch does not scale the delay.
      const float used = std::min(delay_, t);
      delay_ -= used;
      t -= used;
    }
    const float length = clip ? clip->length : 0.0f;
    time += t * rate;
    if (!clip || length <= 0.0f) {
      playing_ = false;
      time = 0.0f;
    } else if (time >= length - kEndTolerance * std::max(1.0f, length)) {
      if (loop) {
        // Keeps the overshoot so loops stay in time: 2.03 in a 2 s clip becomes 0.03. A result
        // still within the tolerance of the end counts as the start.
        time = std::fmod(time, length);
        if (time >= length - kEndTolerance) time = 0.0f;
      } else {
        playing_ = false;
        time = 0.0f;
      }
    }
  }
  for (Voice& v : oneShots_)
    v.elapsed += dt * rate;
  std::erase_if(oneShots_, [](const Voice& v) {
    const float length = v.clip->length;
    // The tolerance grows with length, as float rounding does: 1e-5 s up to a 1 s clip, 0.001 s at
    // 100 s.
    return v.elapsed >= length - kEndTolerance * std::max(1.0f, length);
  });
}

AudioSource* AudioSource::PlayClipAtPoint(const AudioClipPtr& clip, const Vector3& position,
                                          float volume) {
  if (!clip) {
    Log::Warning("AudioSource::PlayClipAtPoint without a clip");
    return nullptr;
  }
  GameObject* go = GameObject::Create("One shot audio");
  go->transform()->SetPosition(position);
  auto* source = go->AddComponent<AudioSource>();
  source->clip = clip;
  source->volume = volume;
  source->spatialBlend = 1.0f;
  // Play() is called directly below, so enabling the object again must not repeat the sound.
  source->playOnAwake = false;
  source->Play();
  // A little past the end, so the last frame of the sound is not cut.
  Object::Destroy(go, clip->length + 0.05f);
  return source;
}

}  // namespace engine
