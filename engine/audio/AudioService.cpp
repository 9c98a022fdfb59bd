#include "engine/audio/AudioService.h"

#include "engine/audio/AudioSource.h"

namespace engine {

void AudioService::AfterUpdate(float deltaTime) {
  sources.ForEach([&](AudioSource* s) {
    if (listenerPaused && !s->ignoreListenerPause) return;
    s->Advance(deltaTime);
  });
}

void AudioService::Record(AudioPlayRecord record) {
  ++total_;
  plays_.push_back(std::move(record));
  while (plays_.size() > kMaxRecords)
    plays_.pop_front();
}

int AudioService::CountPlays(const std::string& clipName) const {
  int n = 0;
  for (const auto& r : plays_)
    n += r.clip == clipName;
  return n;
}

}  // namespace engine
