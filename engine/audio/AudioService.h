#pragma once
// The runtime's sound state: the listener's master volume and pause, the sources that are
// enabled, and a record of every sound started, so tests and the transcript can see what the
// player would have heard. Sources advance after Update in scaled time (a time scale of 0
// freezes them), and stand still while the listener is paused unless they ignore that pause.
//
// Mixing is off until something asks for it: a window's sound device (StartMixing) or a test
// or script that wants to hear the game (CaptureToBuffer). Then, late in every frame, the
// sounding voices go to the mixer with their gains (source volume and mute, distance and side
// from the listener, the listener's volume) and their pause (the source's, the listener's).
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"

#include "engine/core/ActiveList.h"
#include "engine/core/Runtime.h"

namespace engine {

class AudioSource;
class AudioListener;

struct AudioPlayRecord {
  std::string clip;
  std::string source;   // path of the source's object
  float volume = 1.0f;  // the source's volume times the one-shot scale (before the listener)
  bool oneShot = false;
  bool muted = false;
  double time = 0.0;  // game time it started
  long frame = 0;
};

class AudioService : public RuntimeService {
 public:
  AudioService();
  ~AudioService() override;
  void AfterUpdate(float deltaTime) override;
  void AfterLateUpdate(float deltaTime) override;
  int serviceOrder() const override { return 20; }

  float listenerVolume = 1.0f;
  bool listenerPaused = false;
  ActiveList<AudioSource> sources;
  ActiveList<AudioListener> listeners;

  // The mixer, made on the first call; the output side (a device) renders from it.
  AudioMixer& StartMixing(int outputRate = 44100);
  AudioMixer* mixer() { return mixer_.get(); }
  // Headless hearing: every frame mixes its own real seconds into a buffer that keeps the last
  // `seconds` (stereo, interleaved). Calling it again empties the buffer.
  void CaptureToBuffer(float seconds = 10.0f);
  bool capturing() const { return !ring_.empty(); }
  // The loudest sample and the root-mean-square level of the last `seconds` heard (0 when
  // nothing is captured).
  float CapturedPeak(float seconds) const;
  float CapturedRms(float seconds) const;

  void Record(AudioPlayRecord record);
  // The most recent plays (a long session keeps the last kMaxRecords).
  const std::deque<AudioPlayRecord>& plays() const { return plays_; }
  std::uint64_t totalPlays() const { return total_; }
  int CountPlays(const std::string& clipName) const;
  void ClearPlays() { plays_.clear(); }

  static constexpr std::size_t kMaxRecords = 4096;

 private:
  void PublishVoices();
  template <class F>
  void ForEachCaptured(float seconds, F&& f) const;

  std::unique_ptr<AudioMixer> mixer_;
  std::array<MixVoice, 4 * AudioMixer::kMaxVoices> voices_{};
  std::vector<float> ring_;  // captured stereo samples, oldest overwritten
  std::size_t ringWrite_ = 0, ringFilled_ = 0;
  double pendingFrames_ = 0.0;
  std::array<float, 2 * 512> block_{};
  std::deque<AudioPlayRecord> plays_;
  std::uint64_t total_ = 0;
};

}  // namespace engine
