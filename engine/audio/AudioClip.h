#pragma once
// A sound as content data: a name and a length. Shared: every source that plays the same
// gunshot holds the same clip.
#include <memory>
#include <string>

namespace engine {

struct ClipSamples;  // the clip's sound, synthesised once (engine/audio/AudioSynth.h)

class AudioClip {
 public:
  std::string name;
  // What the clip sounds like where its name does not say (a weapon's fire sound: "gunshot
  // shotgun"). Empty: the name decides.
  std::string sound;
  float length = 0.0f;  // seconds
  int frequency = 44100;
  int channels = 2;

  // A negative length is refused with a log line and becomes 0.
  static std::shared_ptr<AudioClip> Create(std::string name, float length, int frequency = 44100,
                                           int channels = 2);
  int samples() const { return static_cast<int>(length * static_cast<float>(frequency)); }

  // Filled the first time the clip is mixed; owned by the synthesiser's cache.
  mutable const ClipSamples* synthesised = nullptr;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
