#pragma once
// Turns the voices the game wants heard into stereo samples. The game thread publishes, once a
// frame, the table of voices that should sound (each with its samples, gains, rate and where
// it starts); the output side (a sound card's callback thread, or the game thread itself when
// mixing into a buffer) picks up the newest table and plays each voice on from where it is.
//
// The hand-over is a triple buffer: publishing and rendering never wait for each other, and
// rendering neither allocates nor takes a lock. Samples are owned by the synthesiser's cache,
// which outlives every mixer.
#include <array>
#include <atomic>
#include <cstdint>

namespace engine {

struct ClipSamples;

struct MixVoice {
  std::uint64_t id = 0;  // a new id starts a new voice; the same id plays on
  const ClipSamples* samples = nullptr;
  double startFrame = 0.0;  // where a voice new to the mixer starts, in sample frames
  float gainLeft = 0.0f, gainRight = 0.0f;
  float rate = 1.0f;  // sample frames per output frame (pitch and sample-rate ratio)
  bool loop = false;
  bool paused = false;
};

class AudioMixer {
 public:
  static constexpr int kMaxVoices = 64;

  explicit AudioMixer(int outputRate = 44100) : rate_(outputRate) {}
  int outputRate() const { return rate_; }

  // Game thread. More than kMaxVoices: the rest are dropped (the caller puts the loud first).
  void Publish(const MixVoice* voices, int count);

  // Output side: `frames` stereo frames, interleaved left/right, written (not added) to `out`.
  void Render(float* out, int frames);

  // Voices sounding after the last Render (for tests and the developer overlay).
  int soundingVoices() const { return sounding_.load(std::memory_order_relaxed); }

 private:
  struct Table {
    std::array<MixVoice, kMaxVoices> voices;
    int count = 0;
  };
  struct Slot {
    MixVoice voice;
    double position = 0.0;
    float gainLeft = 0.0f, gainRight = 0.0f;  // as last rendered, ramped towards the voice's
    bool used = false;
    bool ended = false;  // played out; stays quiet until the game lets go of the id
    bool wanted = false;
  };
  void TakeNewTable();

  int rate_;
  std::array<Table, 3> tables_{};
  static constexpr int kFresh = 4;
  std::atomic<int> middle_{1};  // index of the table between the two sides, | kFresh when new
  int writing_ = 0;             // game side
  int reading_ = 2;             // output side
  std::array<Slot, kMaxVoices> slots_{};
  std::atomic<int> sounding_{0};
};

}  // namespace engine
