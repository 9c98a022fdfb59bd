#pragma once
// A sound as content data: a name and a length. Shared: every source that plays the same
// gunshot holds the same clip.
#include <memory>
#include <string>

namespace engine {

class AudioClip {
 public:
  std::string name;
  float length = 0.0f;  // seconds
  int frequency = 44100;
  int channels = 2;

  // A negative length is refused with a log line and becomes 0.
  static std::shared_ptr<AudioClip> Create(std::string name, float length, int frequency = 44100,
                                           int channels = 2);
  int samples() const { return static_cast<int>(length * static_cast<float>(frequency)); }
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
