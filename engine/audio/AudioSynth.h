#pragma once
// Sounds made from numbers. The game ships no recordings: every clip is synthesised from what
// its name (or its `sound` hint) says it is: gunshots by weapon kind, footsteps, reloads,
// impacts, explosions, button clicks, coins, voice lines as short tone phrases, and music that
// loops. Each distinct clip is made once and kept for the whole process, so the mixer's thread
// reads the samples without ever owning or freeing them.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

struct ClipSamples {
  std::vector<float> mono;  // at `rate`, -1..1
  int rate = 44100;
  // A pattern shorter than its clip (a long music track), played round until the clip ends.
  bool repeats = false;
  std::string recipe;  // which kind of sound it was made as
};

namespace audio_synth {

constexpr int kRate = 44100;

// The clip's samples, made on first use. Game thread.
const ClipSamples& SamplesFor(const AudioClip& clip);

// The recipe a clip's name or hint picks ("gunshot-shotgun", "footsteps", "music-menu", ...).
std::string RecipeFor(const AudioClip& clip);

}  // namespace audio_synth
}  // namespace engine
