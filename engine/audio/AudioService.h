#pragma once
// The runtime's sound state: the listener's master volume and pause, the sources that are
// enabled, and a record of every sound started, so tests and the transcript can see what the
// player would have heard. Sources advance after Update in scaled time (a time scale of 0
// freezes them), and stand still while the listener is paused unless they ignore that pause.
#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/ActiveList.h"
#include "engine/core/Runtime.h"

namespace engine {

class AudioSource;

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
  void AfterUpdate(float deltaTime) override;
  int serviceOrder() const override { return 20; }

  float listenerVolume = 1.0f;
  bool listenerPaused = false;
  ActiveList<AudioSource> sources;

  void Record(AudioPlayRecord record);
  // The most recent plays (a long session keeps the last kMaxRecords).
  const std::deque<AudioPlayRecord>& plays() const { return plays_; }
  std::uint64_t totalPlays() const { return total_; }
  int CountPlays(const std::string& clipName) const;
  void ClearPlays() { plays_.clear(); }

  static constexpr std::size_t kMaxRecords = 4096;

 private:
  std::deque<AudioPlayRecord> plays_;
  std::uint64_t total_ = 0;
};

}  // namespace engine
