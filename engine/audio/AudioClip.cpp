/*
 * Builds shared clips, replacing unusable values with defaults instead of failing.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float length, int frequency,
                                             int channels) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  // Negated so that NaN, which fails the comparison as well, also becomes 0.
  if (!(length >= 0.0f)) {
    Log::Warning("AudioClip '", clip->name, "': length ", length, " is not valid; using 0");
    length = 0.0f;
  }
  clip->length = length;
  clip->frequency = frequency > 0 ? frequency : 44100;
  clip->channels = channels > 0 ? channels : 2;
  return clip;
}

}  // namespace engine
