/*
 * Mixes published voices into stereo on the output side while the game side fills tables at its
 * own pace. Each table is a full statement of what should sound: Render first takes over a new
 * one, matches voices to slots by id and frees slots whose id is gone. Playheads live in the
 * slots, so startFrame counts only when a voice first gets a slot.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSynth.h"

namespace engine {

void AudioMixer::Publish(const MixVoice* voices, int count) {
  Table& t = tables_[static_cast<std::size_t>(writing_)];
  t.count = std::clamp(count, 0, kMaxVoices);
  std::copy(voices, voices + t.count, t.voices.begin());
  // The release half of the exchange makes the table's contents visible before its index. `& 3`
  // strips kFresh from the index that comes back, which may belong to a table the output side
  // never took.
  writing_ = middle_.exchange(writing_ | kFresh, std::memory_order_acq_rel) & 3;
}

void AudioMixer::TakeNewTable() {
  // Without a fresh table a swap would bring back an old one, so the slots just play on.
  if ((middle_.load(std::memory_order_acquire) & kFresh) == 0) return;
  reading_ = middle_.exchange(reading_, std::memory_order_acq_rel) & 3;
  const Table& t = tables_[static_cast<std::size_t>(reading_)];
  for (Slot& s : slots_)
    s.wanted = false;
  for (int i = 0; i < t.count; ++i) {
    const MixVoice& v = t.voices[static_cast<std::size_t>(i)];
    if (!v.samples || v.id == 0) continue;
    Slot* slot = nullptr;
    for (Slot& s : slots_)
      if (s.used && s.voice.id == v.id) {
        slot = &s;
        break;
      }
    if (!slot) {
      for (Slot& s : slots_)
        if (!s.used) {
          slot = &s;
          break;
        }
      if (!slot) continue;
      *slot = Slot{};
      slot->used = true;
      slot->position = std::max(0.0, v.startFrame);
      // A voice that starts loud starts at once: a gunshot's crack is its first millisecond.
      slot->gainLeft = v.gainLeft;
      slot->gainRight = v.gainRight;
    }
    slot->voice = v;
    slot->wanted = true;
  }
  for (Slot& s : slots_)
    if (s.used && !s.wanted) s.used = false;
}

void AudioMixer::Render(float* out, int frames) {
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
  TakeNewTable();
  int sounding = 0;
  const float ramp = frames > 0 ? 1.0f / static_cast<float>(frames) : 0.0f;
  for (Slot& s : slots_) {
    if (!s.used || s.ended || s.voice.paused) continue;
    const std::vector<float>& pcm = s.voice.samples->mono;
    const double n = static_cast<double>(pcm.size());
    if (pcm.empty()) {
      s.ended = true;
      continue;
    }
    const bool wraps = s.voice.loop || s.voice.samples->repeats;
    const double rate = std::max(0.0f, s.voice.rate);
    // Gains glide over the block to avoid clicks: 0.2 to 0.6 over 4 frames steps by 0.1.
    const float dl = (s.voice.gainLeft - s.gainLeft) * ramp;
    const float dr = (s.voice.gainRight - s.gainRight) * ramp;
    float gl = s.gainLeft, gr = s.gainRight;
    double pos = s.position;
    for (int i = 0; i < frames; ++i) {
      if (pos >= n) {
        if (!wraps) {
          s.ended = true;
          break;
        }
        // fmod, since a high rate or a late start can overshoot by several lengths.
        pos = std::fmod(pos, n);
      }
      const auto k = static_cast<std::size_t>(pos);
      const float frac = static_cast<float>(pos - static_cast<double>(k));
      const float next = k + 1 < pcm.size() ? pcm[k + 1] : (wraps ? pcm[0] : 0.0f);
      const float v = pcm[k] + (next - pcm[k]) * frac;
      gl += dl;
      gr += dr;
      out[2 * i] += v * gl;
      out[2 * i + 1] += v * gr;
      pos += rate;
    }
    s.position = pos;
    s.gainLeft = s.voice.gainLeft;
    s.gainRight = s.voice.gainRight;
    sounding += s.ended ? 0 : 1;
  }
  // A crowd of gunshots must not wrap around: a soft knee above 0.8, never past 1.
  for (int i = 0; i < frames * 2; ++i) {
    const float v = out[i];
    const float a = std::abs(v);
    // For example, a level of 1.0 comes out at about 0.95.
    if (a > 0.8f) out[i] = std::copysign(0.8f + 0.2f * std::tanh((a - 0.8f) / 0.2f), v);
  }
  sounding_.store(sounding, std::memory_order_relaxed);
}

}  // namespace engine
