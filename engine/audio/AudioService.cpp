/*
 * Drives sound in two steps a frame: after Update the sources advance their playheads, then after
 * LateUpdate their sounding voices become gains and rates published to the mixer. Until a mixer
 * exists the second step does nothing, yet playback timing and the play log still work. When
 * capturing, the same thread also renders what it has just published into a ring buffer, which the
 * peak and RMS queries read back.
 */
#include "engine/audio/AudioService.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace engine {

AudioService::AudioService() = default;
AudioService::~AudioService() = default;

void AudioService::AfterUpdate(float deltaTime) {
  sources.ForEach([&](AudioSource* s) {
    if (listenerPaused && !s->ignoreListenerPause) return;
    s->Advance(deltaTime);
  });
}

AudioMixer& AudioService::StartMixing(int outputRate) {
  // The rate counts only on the call that makes the mixer; later calls get the existing one
  // unchanged.
  if (!mixer_) mixer_ = std::make_unique<AudioMixer>(outputRate > 0 ? outputRate : 44100);
  return *mixer_;
}

void AudioService::CaptureToBuffer(float seconds) {
  AudioMixer& m = StartMixing();
  // The lower bound keeps the ring from being empty at ordinary output rates, as an empty ring
  // means not capturing.
  const auto frames = static_cast<std::size_t>(std::clamp(seconds, 0.1f, 600.0f) *
                                               static_cast<float>(m.outputRate()));
  ring_.assign(frames * 2, 0.0f);
  ringWrite_ = ringFilled_ = 0;
  pendingFrames_ = 0.0;
}

void AudioService::AfterLateUpdate(float /*deltaTime*/) {
  if (!mixer_) return;
  PublishVoices();
  if (ring_.empty()) return;
  // Headless, the frame's real seconds are what the player would have heard meanwhile.
  pendingFrames_ += static_cast<double>(Time::unscaledDeltaTime()) * mixer_->outputRate();
  // A 1/60 s frame at 44100 Hz is 735 sample frames, rendered as blocks of 512 and 223. A
  // remainder below one frame is carried to the next call, so no time is lost.
  while (pendingFrames_ >= 1.0) {
    const int n =
        static_cast<int>(std::min(pendingFrames_, static_cast<double>(block_.size() / 2)));
    mixer_->Render(block_.data(), n);
    pendingFrames_ -= n;
    for (int i = 0; i < 2 * n; ++i) {
      ring_[ringWrite_] = block_[static_cast<std::size_t>(i)];
      ringWrite_ = (ringWrite_ + 1) % ring_.size();
    }
    ringFilled_ = std::min(ring_.size(), ringFilled_ + static_cast<std::size_t>(2 * n));
  }
}

void AudioService::PublishVoices() {
  // Where the player's ears are: a listener of the scene's, else the main camera.
  const Transform* ears = nullptr;
  for (AudioListener* l : listeners.items())
    if (l && l->isActiveAndEnabled()) {
      ears = l->transform();
      break;
    }
  if (!ears)
    if (Camera* c = Camera::main()) ears = c->transform();
  const Vector3 earPos = ears ? ears->position() : Vector3{0, 0, 0};
  const Vector3 earRight = ears ? ears->right() : Vector3{1, 0, 0};
  const float outRate = static_cast<float>(mixer_->outputRate());

  int count = 0;
  sources.ForEach([&](AudioSource* s) {
    // Paused sources are still published: leaving them out would free their mixer slots and lose
    // their positions.
    if (!s->isPlaying() && !s->isPaused()) return;
    float gain = s->mute ? 0.0f : std::clamp(s->volume, 0.0f, 1.0f) * listenerVolume;
    float pan = 0.0f;
    const float blend = std::clamp(s->spatialBlend, 0.0f, 1.0f);
    if (blend > 0.0f) {
      const Vector3 to = s->transform()->position() - earPos;
      const float d = std::sqrt(Vec3::Dot(to, to));
      const float minD = std::max(0.01f, s->minDistance);
      // Full level up to minD, then falling as minD / d: at 4 units with minD 1 it is 0.25, and
      // with a blend of 0.5 the gain is scaled by 0.625. Past maxDistance the level stops falling
      // but does not reach 0. The inner max keeps the clamp's bounds in order.
      const float att = std::min(1.0f, minD / std::clamp(d, minD, std::max(minD, s->maxDistance)));
      gain *= 1.0f + (att - 1.0f) * blend;
      if (d > 1e-4f) pan = std::clamp(Vec3::Dot(to, earRight) / d, -1.0f, 1.0f) * blend;
    }
    const bool paused = s->isPaused() || (listenerPaused && !s->ignoreListenerPause);
    const float rate = std::abs(s->pitch);
    s->ForEachSounding(
        [&](const AudioClip& clip, std::uint64_t id, float at, float scale, bool main) {
          // Gathering stops when voices_ is full, so the loudness sort below chooses among those
          // already taken.
          if (count >= static_cast<int>(voices_.size())) return;
          const ClipSamples& pcm = audio_synth::SamplesFor(clip);
          MixVoice& v = voices_[static_cast<std::size_t>(count++)];
          v.id = id;
          v.samples = &pcm;
          v.startFrame = static_cast<double>(at) * pcm.rate;
          // Panning only lowers the far side: a pan of 0.5 gives left 0.5 and right 1, and the
          // centre leaves both at 1.
          v.gainLeft = gain * scale * std::min(1.0f, 1.0f - pan);
          v.gainRight = gain * scale * std::min(1.0f, 1.0f + pan);
          v.rate = rate * static_cast<float>(pcm.rate) / outRate;
          v.loop = main && s->loop;
          v.paused = paused;
        });
  });
  if (count > AudioMixer::kMaxVoices) {
    // Too many at once: the loudest are the ones a player would notice missing.
    std::partial_sort(voices_.begin(), voices_.begin() + AudioMixer::kMaxVoices,
                      voices_.begin() + count, [](const MixVoice& a, const MixVoice& b) {
                        return a.gainLeft + a.gainRight > b.gainLeft + b.gainRight;
                      });
    count = AudioMixer::kMaxVoices;
  }
  mixer_->Publish(voices_.data(), count);
}

template <class F>
void AudioService::ForEachCaptured(float seconds, F&& f) const {
  if (ring_.empty() || !mixer_) return;
  const auto want =
      static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(mixer_->outputRate())) *
      2;
  const std::size_t n = std::min(want, ringFilled_);
  // Visits the newest n samples, oldest first. Adding the ring's size before subtracting n keeps
  // the unsigned index from wrapping: size 8, write position 2 and n 4 read 6, 7, 0, 1.
  for (std::size_t i = 0; i < n; ++i)
    f(ring_[(ringWrite_ + ring_.size() - n + i) % ring_.size()]);
}

float AudioService::CapturedPeak(float seconds) const {
  float peak = 0.0f;
  ForEachCaptured(seconds, [&](float v) { peak = std::max(peak, std::abs(v)); });
  return peak;
}

float AudioService::CapturedRms(float seconds) const {
  double sum = 0.0;
  std::size_t n = 0;
  ForEachCaptured(seconds, [&](float v) {
    sum += static_cast<double>(v) * v;
    ++n;
  });
  return n ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
}

void AudioService::Record(AudioPlayRecord record) {
  // Counts records that are later pushed out as well, so it can exceed plays_.size().
  ++total_;
  plays_.push_back(std::move(record));
  while (plays_.size() > kMaxRecords)
    plays_.pop_front();
}

// Counts only the records still kept, not plays already pushed out or cleared.
int AudioService::CountPlays(const std::string& clipName) const {
  int n = 0;
  for (const auto& r : plays_)
    n += r.clip == clipName;
  return n;
}

}  // namespace engine
