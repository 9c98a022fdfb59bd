// What the player hears: the listener, the mix, the clips played.
#include <cmath>

#include "apps/drovane/script/Command.h"
#include "engine/Engine.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "game/frontend/SoundManagerScript.h"

namespace drovane::script {
namespace {

// Script commands that test what the player would hear, held as a table of name, arguments, help
// text and handler. A handler finds its arguments from w[1] on and either returns true or sets
// `error` and returns false, written in one statement with the comma operator. The checks read
// three places: the static listener, the sound manager's music source and the audio service's play
// counts and captured mix. The heard and silent checks need `listen` earlier in the script, while
// the clip checks work without it. `expect-sound CLIP` alone keeps state between commands, in the
// context's `soundsChecked`.
const Command kCommands[] = {
    {"expect-volume", "V", "the audio listener's master volume is V",
     [](Context&, const Words& w, std::string& error) {
       float f = 0;
       if (!ToFloat(w[1], f)) return error = "expect-volume takes a number", false;
       // The tolerance absorbs float rounding: for 0.7, a volume of 0.70005 passes and 0.7002
       // fails.
       if (std::fabs(engine::AudioListener::volume - f) > 1e-4f)
         return error = "the master volume is " + std::to_string(engine::AudioListener::volume),
                false;
       return true;
     }},
    {"listen", "", "from now on mix what the player hears into a buffer",
     [](Context& c, const Words&, std::string&) {
       c.rt.Service<engine::AudioService>().CaptureToBuffer(10.0f);
       return true;
     }},
    {"expect-listener", "volume|paused V",
     "the audio listener's master volume is V, or it is paused (yes|no)",
     [](Context&, const Words& w, std::string& error) {
       if (w[1] == "volume") {
         float f = 0;
         if (!ToFloat(w[2], f)) return error = "expect-listener volume takes a number", false;
         const float got = engine::AudioListener::volume;
         if (!Near(got, f, 1e-4f)) return error = "the volume is " + std::to_string(got), false;
         return true;
       }
       if (w[1] != "paused") return error = "expect-listener takes volume or paused", false;
       const bool got = engine::AudioListener::pause;
       if (got == Yes(w[2])) return true;
       return error = std::string("the listener is ") + (got ? "" : "not ") + "paused", false;
     }},
    {"expect-music", "CLIP|none", "the music source plays CLIP now (or nothing: `none`)",
     [](Context&, const Words& w, std::string& error) {
       SoundManagerScript* sound = SoundManagerScript::Instance.get();
       engine::AudioSource* music = sound ? sound->musicSource.get() : nullptr;
       // A missing manager, a source without a clip and a stopped source all read as "none", so
       // `expect-music none` passes in each case.
       const std::string got =
           music && music->clip && music->isPlaying() ? music->clip->name : std::string("none");
       if (got == w[1]) return true;
       return error = "the music is " + got, false;
     }},
    {"expect-sound", "heard|silent|CLIP [S]",
     "the mix of the last S real seconds (0.5) is heard or silent (after `listen`); or the clip "
     "CLIP has started since the last `expect-sound CLIP`",
     [](Context& c, const Words& w, std::string& error) {
       if (w[1] != "heard" && w[1] != "silent") {
         const int plays = c.rt.Service<engine::AudioService>().CountPlays(w[1]);
         int& seen = c.state.soundsChecked[w[1]];
         // With 3 starts counted and 1 seen, 2 are fresh and the check passes; asked again with no
         // new start, 3 - 3 gives 0 and it fails.
         const int fresh = plays - seen;
         // The mark moves to the full count, so several starts satisfy one check, not one check
         // each.
         seen = plays;
         if (fresh > 0) return true;
         return error = w[1] + " has not started since the last check", false;
       }
       // What the mix sounded like over the last S real seconds: above silence, or none at all.
       float f = 0.5f;
       if (w.size() > 2 && !ToFloat(w[2], f)) return error = "expect-sound: S is a number", false;
       auto& audio = c.rt.Service<engine::AudioService>();
       if (!audio.capturing()) return error = "expect-sound needs listen first", false;
       const float peak = audio.CapturedPeak(f), rms = audio.CapturedRms(f);
       const bool heard = rms > 1e-3f;
       // Silent is stricter than "not heard": it needs a peak of exactly 0. A level of 0.0005 with
       // a peak of 0.002 fails both words, so faint noise cannot pass as silence.
       if (heard != (w[1] == "heard") || (!heard && peak != 0.0f))
         return error = "the mix peaked at " + std::to_string(peak) + " (level " +
                        std::to_string(rms) + ")",
                false;
       return true;
     }},
    {"expect-played", "CLIP", "the clip has started at least once in this run (heard or not)",
     [](Context& c, const Words& w, std::string& error) {
       // The record is kept while muted too.
       if (c.rt.Service<engine::AudioService>().CountPlays(w[1]) == 0)
         return error = w[1] + " has not played", false;
       // `soundsChecked` is left alone here, so this check can be repeated and does not use up a
       // start that `expect-sound CLIP` is to find.
       return true;
     }},
};

}  // namespace

// The span views a table with static storage, so it stays valid after the call.
std::span<const Command> SoundCommands() {
  return kCommands;
}

}  // namespace drovane::script
