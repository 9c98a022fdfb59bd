/*
 * Turns a clip's name, or its sound hint when set, into mono float samples. SamplesFor is the way
 * in: it returns the samples already noted on the clip or looks them up in a process-wide cache,
 * and on a miss Make builds them. Make sizes a zeroed buffer, runs the generator for the recipe
 * string and clamps the result. Generators sum their layers into the buffer through Add, so they
 * can overlap freely and in any order. Cache entries are never erased, which keeps the pointers
 * held by clips valid.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>
#include <unordered_map>

#include "engine/core/Name.h"

namespace engine::audio_synth {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kRateF = static_cast<float>(kRate);
// No one-off sound needs more; a longer clip simply ends in silence.
constexpr float kLongestSound = 12.0f;
// Music is a pattern this long, played round for as long as the track runs.
constexpr float kMusicPattern = 8.0f;

// A xorshift generator. Its state moves with each call, so sounds that share one instance depend
// on the order of the draws.
struct Noise {
  std::uint64_t state;
  // Xorshift can't leave a state of zero, so the lowest bit is forced on. Two seeds that differ
  // only in that bit give the same sequence.
  explicit Noise(std::uint64_t seed) : state(seed | 1u) {}
  float operator()() {  // -1..1
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    // The top 24 bits fit a float exactly: 0 maps to -1 and the largest value to just under 1.
    return static_cast<float>(state >> 40) / static_cast<float>(1u << 23) - 1.0f;
  }
};

// A one-pole low-pass: k near 0 keeps only the rumble, 1 lets everything through.
struct LowPass {
  // y is the last output, so samples must be fed in time order and each sound needs its own
  // filter. With k = 0.25 a steady input of 1 gives 0.25, then 0.4375.
  float k, y = 0.0f;
  float operator()(float x) { return y += k * (x - y); }
};

bool Has(const std::string& s, const char* word) {
  return s.find(word) != std::string::npos;
}

// Negative times are raised to zero first, because converting a negative float to an unsigned type
// is undefined. 0.5 s is sample 22050.
std::size_t At(float seconds) {
  return static_cast<std::size_t>(std::max(0.0f, seconds) * kRateF);
}

// Adds `fn(t)` for t in [start, start + dur) of the buffer, t from the event's own start.
template <class F>
void Add(std::vector<float>& out, float start, float dur, F&& fn) {
  // The end is cut to the buffer, and a start beyond it leaves nothing to do, so callers may place
  // events past the end. fn runs once per sample in rising order, which the filters and running
  // phases inside it rely on.
  const std::size_t a = At(start), b = std::min(out.size(), At(start + dur));
  for (std::size_t i = a; i < b; ++i)
    out[i] += fn(static_cast<float>(i - a) / kRateF);
}

// Equal temperament: 0 is 440 Hz, 12 is 880 Hz and -12 is 220 Hz.
float NoteHz(int semitonesFromA4) {
  return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

struct ShotShape {
  float decay;   // of the crack, seconds
  float bright;  // low-pass factor of the crack
  // Pitch in hertz and fall time in seconds of the low sine under the crack.
  float thumpHz, thumpDecay;
  float tail;  // an echo's strength
};

// Gunshot deals with "heavy" before calling this; a kind not listed gets the rifle's shape.
ShotShape ShapeFor(const std::string& kind) {
  if (kind == "pistol") return {0.035f, 0.55f, 160.0f, 0.04f, 0.15f};
  if (kind == "smg") return {0.028f, 0.6f, 190.0f, 0.03f, 0.1f};
  if (kind == "shotgun") return {0.12f, 0.25f, 70.0f, 0.12f, 0.3f};
  if (kind == "sniper") return {0.08f, 0.7f, 95.0f, 0.09f, 0.45f};
  return {0.06f, 0.42f, 115.0f, 0.06f, 0.2f};  // rifle
}

void Gunshot(std::vector<float>& out, const std::string& kind, Noise& noise) {
  if (kind == "heavy") {
    // A launcher: the whoosh of the rocket leaving, then the boom of its charge.
    LowPass lp{0.08f};
    // The half sine starts and ends at zero, so the whoosh swells and fades without a click.
    Add(out, 0.0f, 0.35f, [&](float t) {
      return 0.5f * lp(noise()) * std::sin(std::numbers::pi_v<float> * t / 0.35f);
    });
    LowPass boom{0.12f};
    Add(out, 0.0f, 0.5f, [&](float t) {
      return 0.9f * std::exp(-t / 0.1f) * (boom(noise()) * 1.5f + std::sin(kTwoPi * 60.0f * t));
    });
    return;
  }
  const ShotShape s = ShapeFor(kind);
  LowPass lp{s.bright};
  auto crack = [&](float t) {
    return std::exp(-t / s.decay) * lp(noise()) * 1.4f +
           0.8f * std::exp(-t / s.thumpDecay) * std::sin(kTwoPi * s.thumpHz * t);
  };
  // Six decay times bring the crack down to about 0.25% before it is cut off. For a pistol that is
  // 6 * 0.035 + 0.05 = 0.26 s.
  Add(out, 0.0f, 6.0f * s.decay + 0.05f, crack);
  // The shot coming back off the walls.
  LowPass echo{0.2f};
  // The echo's filter factor is below that of each shot shape, so it sounds duller than the crack.
  Add(out, 0.09f, 0.25f, [&](float t) { return s.tail * std::exp(-t / 0.07f) * echo(noise()); });
}

void Click(std::vector<float>& out, float at, float amp, float hz, Noise& noise) {
  Add(out, at, 0.03f, [&](float t) {
    return amp * std::exp(-t / 0.005f) * (0.7f * noise() + 0.5f * std::sin(kTwoPi * hz * t));
  });
}

void Thud(std::vector<float>& out, float at, float amp, Noise& noise) {
  // A fresh filter for each thud, so no step carries over the last one's state; the shared noise
  // still makes them differ.
  LowPass lp{0.06f};
  Add(out, at, 0.12f, [&](float t) {
    return amp * std::exp(-t / 0.03f) * (2.5f * lp(noise()) + 0.4f * std::sin(kTwoPi * 75.0f * t));
  });
}

void Explosion(std::vector<float>& out, Noise& noise) {
  LowPass lp{0.05f}, crack{0.5f};
  const float dur = std::min(2.5f, static_cast<float>(out.size()) / kRateF);
  // The sine's phase is (45 - 15t) * t, so its pitch falls as 45 - 30t: 45 Hz at first, 15 Hz
  // after one second.
  Add(out, 0.0f, dur, [&](float t) {
    return std::exp(-t / 0.45f) * 3.0f * lp(noise()) +
           0.6f * std::exp(-t / 0.03f) * crack(noise()) +
           0.5f * std::exp(-t / 0.3f) * std::sin(kTwoPi * (45.0f - 15.0f * t) * t);
  });
}

// A voice line as a short phrase of sung syllables, its tune drawn from the line's name, so
// "enemy down" and "reloading" are told apart by ear.
void Voice(std::vector<float>& out, float length, std::uint64_t seed) {
  // The draws are taken in a fixed order: base pitch, then pitch and vowel for each syllable.
  // Adding or moving a draw changes the tune of every line.
  Noise pick(seed);
  // A 1 s line gets 4 syllables of 0.2 s. A 0.3 s line is raised to 2, each shortened to 0.12 s so
  // that both still fit.
  const int syllables = std::clamp(static_cast<int>(length / 0.22f), 2, 6);
  const float syllable = std::min(0.2f, length * 0.8f / static_cast<float>(syllables));
  float f0 = 150.0f + 60.0f * (pick() * 0.5f + 0.5f);
  for (int k = 0; k < syllables; ++k) {
    const float start = 0.05f + static_cast<float>(k) * syllable * 1.15f;
    const float f = f0 * (1.0f + 0.15f * pick());
    const float vowel = 500.0f + 500.0f * (pick() * 0.5f + 0.5f);  // a bright or a dark vowel
    Add(out, start, syllable, [&](float t) {
      const float env = std::sin(std::numbers::pi_v<float> * t / syllable);
      float v = 0.0f;
      for (int h = 1; h <= 8; ++h) {
        const float hz = f * static_cast<float>(h);
        // Harmonics close to the vowel's frequency are louder, which gives the syllable its
        // colour.
        const float near = std::exp(-std::abs(hz - vowel) / 400.0f);
        v += (0.3f + near) / static_cast<float>(h) * std::sin(kTwoPi * hz * t);
      }
      return 0.22f * env * v;
    });
  }
}

void Groan(std::vector<float>& out, float dur, Noise& noise) {
  float phase = 0.0f;
  Add(out, 0.0f, dur, [&](float t) {
    const float hz = 210.0f - 90.0f * t / dur;
    // The phase is summed sample by sample because the pitch slides from 210 to 120 Hz; hz * t
    // would make it fall faster than that.
    phase += hz / kRateF;
    const float saw = 2.0f * (phase - std::floor(phase)) - 1.0f;
    return 0.3f * std::sin(std::numbers::pi_v<float> * t / dur) * (saw + 0.2f * noise());
  });
}

void Footsteps(std::vector<float>& out, float step, Noise& noise) {
  const float len = static_cast<float>(out.size()) / kRateF;
  // step must be above zero or the loop never ends. StepFor gives at least 0.3 s, longer than a
  // 0.12 s thud, so steps don't overlap.
  for (float at = 0.02f; at < len; at += step)
    Thud(out, at, 0.35f, noise);
}

// Four chords of a mood, a bass on the beat, an arpeggio above; `drums` adds a kick and hats.
void Music(std::vector<float>& out, const int (&roots)[4], bool minor, float beat, bool drums,
           Noise& noise) {
  const float len = static_cast<float>(out.size()) / kRateF;
  const float bar = beat * 4.0f;
  // A last bar that runs past the buffer is cut by Add.
  for (int b = 0; b * bar < len; ++b) {
    const int root = roots[b % 4];
    const int third = minor ? 3 : 4;
    const float start = static_cast<float>(b) * bar;
    // Root, third and fifth, an octave below the arpeggio.
    for (int n : {0, third, 7}) {
      const float hz = NoteHz(root + n - 12);
      Add(out, start, bar, [&](float t) {
        return 0.05f * std::min(1.0f, t * 8.0f) * std::exp(-t / (bar * 1.5f)) *
               std::sin(kTwoPi * hz * t);
      });
    }
    for (int i = 0; i < 4; ++i) {
      const float hz = NoteHz(root - 24);
      Add(out, start + static_cast<float>(i) * beat, beat, [&](float t) {
        return 0.12f * std::exp(-t / (beat * 0.6f)) * std::sin(kTwoPi * hz * t);
      });
    }
    // Offsets from the root in semitones; eight half-beat notes fill the bar.
    const int arp[] = {0, third, 7, 12, third + 12, 7, 12, third};
    for (int i = 0; i < 8; ++i) {
      const float hz = NoteHz(root + arp[i]);
      Add(out, start + static_cast<float>(i) * beat * 0.5f, beat * 0.5f,
          [&](float t) { return 0.05f * std::exp(-t / 0.12f) * std::sin(kTwoPi * hz * t); });
    }
    if (!drums) continue;
    for (int i = 0; i < 8; ++i) {
      const float at = start + static_cast<float>(i) * beat * 0.5f;
      // The kick falls on whole beats only. Its pitch drops as 110 - 400t, from 110 Hz to 30 Hz
      // over its 0.2 s.
      if (i % 2 == 0)
        Add(out, at, 0.2f, [&](float t) {
          return 0.25f * std::exp(-t / 0.06f) * std::sin(kTwoPi * (110.0f - 200.0f * t) * t);
        });
      Add(out, at, 0.05f, [&](float t) { return 0.04f * std::exp(-t / 0.01f) * noise(); });
    }
  }
}

// A short run of notes played once: a fanfare for a win, a fall for a defeat.
void Jingle(std::vector<float>& out, std::initializer_list<int> notes, float step) {
  float at = 0.05f;
  for (int n : notes) {
    const float hz = NoteHz(n);
    // Each note rings for three steps while the next starts after one, so neighbours overlap.
    Add(out, at, step * 3.0f, [&](float t) {
      return 0.18f * std::exp(-t / (step * 1.5f)) *
             (std::sin(kTwoPi * hz * t) + 0.3f * std::sin(kTwoPi * 2.0f * hz * t));
    });
    at += step;
  }
}

std::string Lower(std::string s) {
  // tolower is undefined for negative values, which a plain char may hold, hence the cast to
  // unsigned char.
  for (char& c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Expects lower case. The first word of the list that is found wins, and a name with none of them
// counts as a rifle.
std::string WeaponKind(const std::string& s) {
  for (const char* kind : {"pistol", "smg", "shotgun", "sniper", "heavy", "rocket", "launcher"})
    if (Has(s, kind)) {
      const std::string k = kind;
      return (k == "rocket" || k == "launcher") ? "heavy" : k;
    }
  return "rifle";
}

// The first match wins and words match anywhere in the name, so the order of the tests is part of
// the rules.
std::string Recipe(const std::string& what) {
  const std::string s = Lower(what);
  // Voice lines first: "vo_grenade" is a shout, not a blast.
  if (s.rfind("vo_", 0) == 0 || Has(s, "voice")) return "voice";
  if (Has(s, "music")) {
    if (Has(s, "gameplay")) return "music-action";
    if (Has(s, "complete") || Has(s, "victory") || Has(s, "win")) return "music-win";
    if (Has(s, "fail") || Has(s, "defeat") || Has(s, "lose")) return "music-lose";
    return "music-menu";
  }
  if (Has(s, "explosion") || Has(s, "explode") || Has(s, "blast") || Has(s, "bomb") ||
      Has(s, "grenade"))
    return "explosion";
  // Comes before the fire test, so "pistol_fire_empty" clicks instead of shooting.
  if (Has(s, "empty")) return "dry-click";
  if (Has(s, "reload")) return "reload";
  if (Has(s, "ready") || Has(s, "equip") || Has(s, "wire")) return "cock";
  // "shotgun" contains "shot", so reload and equip must be tested earlier, or "shotgun_reload"
  // would be a gunshot.
  if (Has(s, "fire") || Has(s, "gunshot") || Has(s, "shot")) return "gunshot-" + WeaponKind(s);
  if (Has(s, "walk") || Has(s, "run") || Has(s, "crouch") || Has(s, "climb") || Has(s, "step"))
    return "footsteps";
  if (Has(s, "jump") || Has(s, "land") || Has(s, "fall")) return "thud";
  if (Has(s, "impact") || Has(s, "hit")) return "impact";
  if (Has(s, "hurt") || Has(s, "pain")) return "hurt";
  if (Has(s, "death") || Has(s, "die")) return "death";
  if (Has(s, "coin") || Has(s, "cash")) return "coin";
  // Late in the order, so a more telling word wins: "ui_coin" is a coin.
  if (Has(s, "button") || Has(s, "click") || Has(s, "ui")) return "button";
  return "blip";
}

float StepFor(const std::string& s) {
  if (Has(s, "run")) return 0.3f;
  if (Has(s, "crouch")) return 0.6f;
  if (Has(s, "climb")) return 0.5f;
  return 0.45f;
}

std::unique_ptr<ClipSamples> Make(const AudioClip& clip, const std::string& recipe) {
  auto out = std::make_unique<ClipSamples>();
  out->rate = kRate;
  out->recipe = recipe;
  // Must choose between hint and name as RecipeFor does, or the recipe and the details drawn from
  // the name would disagree.
  const std::string what = Lower(clip.sound.empty() ? clip.name : clip.sound);
  const bool music = recipe.rfind("music", 0) == 0;
  float len = std::min(clip.length, kLongestSound);
  // A 60 s track gets 8 s of samples and repeats, while a 5 s one is made whole. Win and lose
  // jingles play once.
  if (music && (recipe == "music-menu" || recipe == "music-action") &&
      clip.length > kMusicPattern) {
    // Both patterns fill this with whole rounds of four chords: four 2 s bars for the menu, eight
    // 1 s bars for action. Another beat could put the loop's seam inside a round.
    len = kMusicPattern;
    out->repeats = true;
  }
  out->mono.assign(At(len), 0.0f);
  std::vector<float>& buf = out->mono;
  Noise noise(HashName(what) ^ 0x9E3779B97F4A7C15ull);
  if (recipe.rfind("gunshot-", 0) == 0) {
    // Drops the eight characters of "gunshot-", leaving the weapon kind.
    Gunshot(buf, recipe.substr(8), noise);
  } else if (recipe == "explosion") {
    Explosion(buf, noise);
  } else if (recipe == "reload") {
    for (float f : {0.12f, 0.55f, 0.85f})
      Click(buf, f * len, 0.5f, 2200.0f, noise);
  } else if (recipe == "cock") {
    Click(buf, 0.02f, 0.45f, 1800.0f, noise);
    // In clips under 0.4 s the second click moves to the middle, so it isn't lost past the end.
    Click(buf, std::min(0.2f, len * 0.5f), 0.45f, 2600.0f, noise);
  } else if (recipe == "dry-click") {
    Click(buf, 0.0f, 0.3f, 3000.0f, noise);
  } else if (recipe == "footsteps") {
    Footsteps(buf, StepFor(what), noise);
  } else if (recipe == "thud") {
    Thud(buf, 0.0f, 0.5f, noise);
  } else if (recipe == "impact") {
    LowPass lp{0.7f};
    Add(buf, 0.0f, 0.08f, [&](float t) { return 0.5f * std::exp(-t / 0.015f) * lp(noise()); });
  } else if (recipe == "hurt" || recipe == "death") {
    // Limited to the clip's length, so the groan fades out fully instead of being cut.
    Groan(buf, std::min(len, recipe == "hurt" ? 0.35f : 0.9f), noise);
  } else if (recipe == "voice") {
    Voice(buf, len, HashName(what));
  } else if (recipe == "coin") {
    // Named copies, not a structured binding: older clangs cannot capture one in a lambda.
    for (const auto& note : {std::pair{0.0f, 1318.5f}, std::pair{0.06f, 1760.0f}}) {
      const float hz = note.second;
      Add(buf, note.first, 0.15f,
          [&](float t) { return 0.3f * std::exp(-t / 0.05f) * std::sin(kTwoPi * hz * t); });
    }
  } else if (recipe == "button") {
    // The name picks one of five pitches from 900 to 1500 Hz.
    const float hz = 900.0f + 150.0f * static_cast<float>(HashName(what) % 5);
    Add(buf, 0.0f, 0.08f,
        [&](float t) { return 0.35f * std::exp(-t / 0.02f) * std::sin(kTwoPi * hz * t); });
  } else if (recipe == "music-menu") {
    Music(buf, {0, -4, 3, -2}, true, 0.5f, false, noise);  // A minor, F, C, G
  } else if (recipe == "music-action") {
    Music(buf, {-5, -5, -2, -7}, true, 0.25f, true, noise);
  } else if (recipe == "music-win") {
    Jingle(buf, {3, 7, 10, 15, 10, 15, 19}, 0.18f);
  } else if (recipe == "music-lose") {
    Jingle(buf, {7, 5, 3, 0, -2, -5}, 0.3f);
  } else {
    Add(buf, 0.0f, 0.1f,
        [&](float t) { return 0.25f * std::exp(-t / 0.03f) * std::sin(kTwoPi * 660.0f * t); });
  }
  // Summed layers can exceed 1, and readers are promised samples within -1..1.
  for (float& v : buf)
    v = std::clamp(v, -1.0f, 1.0f);
  return out;
}

}  // namespace

std::string RecipeFor(const AudioClip& clip) {
  return Recipe(clip.sound.empty() ? clip.name : clip.sound);
}

const ClipSamples& SamplesFor(const AudioClip& clip) {
  if (clip.synthesised) return *clip.synthesised;
  // Every scene load creates its clips anew; the sound of a name and length is made once.
  static std::mutex mutex;
  // Held by pointer, so a rehash of the map moves only the pointers and samples already handed out
  // stay put.
  static std::unordered_map<std::string, std::unique_ptr<ClipSamples>> made;
  const std::string recipe = RecipeFor(clip);
  // The length is part of the key in whole milliseconds: 0.25 s ends in "|250". Lengths that round
  // to the same millisecond share samples.
  const std::string key = (clip.sound.empty() ? clip.name : clip.sound) + "|" +
                          std::to_string(std::lround(clip.length * 1000.0f));
  std::lock_guard lock(mutex);
  auto& slot = made[key];
  if (!slot) slot = Make(clip, recipe);
  clip.synthesised = slot.get();
  return *slot;
}

}  // namespace engine::audio_synth
