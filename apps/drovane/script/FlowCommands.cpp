// Time and scenes: loading, running frames, waiting for what the game does next.
#include <cmath>
#include <ostream>

#include "apps/drovane/script/Command.h"
#include "engine/Engine.h"
#include "engine/audio/AudioListener.h"
#include "engine/ui/UIAutomation.h"

namespace drovane::script {
namespace {

// The name is checked first so that a misspelt scene fails with a message. The single frame lets
// the load take effect before the script's next line runs.
bool Load(Context& c, const Words& w, std::string& error, engine::LoadSceneMode mode) {
  if (!c.rt.HasScene(w[1])) return error = "no scene named '" + w[1] + "'", false;
  engine::SceneManager::LoadScene(w[1], mode);
  c.Frame();
  return true;
}

// Runs frames until game (or real) time has moved on by w[1] seconds.
bool RunFor(Context& c, const Words& w, std::string& error, bool gameTime) {
  float f = 0;
  if (!ToFloat(w[1], f) || f < 0 || f > kLongestWaitSeconds)
    return error = w[0] + " takes seconds from 0 to " + std::to_string(int(kLongestWaitSeconds)),
           false;
  // One clock is chosen for the whole run; the start, the loop and the final check all read it
  // through this.
  auto now = [&] { return gameTime ? c.rt.time().time : c.rt.time().realtimeSinceStartup; };
  const double until = now() + f;
  // Ten minutes of real time beyond the span at most, so a frozen game clock cannot hang
  // the run.
  const int limit = static_cast<int>((f + 600.0f) / c.frameSeconds());
  // The small margin keeps a rounding error in the clock from costing an extra frame. The limit is
  // a count of frames: 5 seconds at 0.02 a frame allows (5 + 600) / 0.02 = 30250.
  for (int k = 0; now() < until - 1e-9 && k < limit; ++k)
    c.Frame();
  // The loop ends either on time or at the frame limit, and this tells them apart. A clock that
  // moves, but too slowly to cover the span within the limit, fails here as well.
  if (now() < until - 1e-9) return error = "game time did not advance (time scale 0?)", false;
  return true;
}

// The optional last word of a wait: real seconds, 10 when left out.
bool WaitLimit(const Words& w, std::size_t at, float& limit, std::string& error) {
  // `at` is the index the optional word would have: 2 for wait-scene, 3 for wait-active. When the
  // line is shorter, this default stands.
  limit = 10.0f;
  if (w.size() > at && (!ToFloat(w[at], limit) || limit < 0 || limit > kLongestWaitSeconds))
    return error = w[0] + " waits from 0 to 3600 seconds", false;
  return true;
}

// Handlers are plain function pointers, so these lambdas capture nothing and reach the run only
// through their arguments. They read w[1] unchecked because SCENE, N and the like are required
// words; an optional word has to be tested against w.size() first.
const Command kCommands[] = {
    {"load", "SCENE", "load a scene (single) and run the frame that applies it",
     [](Context& c, const Words& w, std::string& error) {
       return Load(c, w, error, engine::LoadSceneMode::Single);
     }},
    {"load-additive", "SCENE", "load a scene beside the others and run the frame that applies it",
     [](Context& c, const Words& w, std::string& error) {
       return Load(c, w, error, engine::LoadSceneMode::Additive);
     }},
    {"frames", "N", "run N frames",
     [](Context& c, const Words& w, std::string& error) {
       // The same bound as for the waits, turned into frames: 3600 seconds at 0.02 a frame is
       // 180000.
       const int most = static_cast<int>(kLongestWaitSeconds / c.frameSeconds());
       int n = 0;
       if (!ToInt(w[1], n) || n < 0 || n > most)
         return error = "frames takes a count from 0 to " + std::to_string(most), false;
       for (int k = 0; k < n; ++k)
         c.Frame();
       return true;
     }},
    {"seconds", "S",
     "run frames until S seconds of game time have passed; fails when game time stands still",
     [](Context& c, const Words& w, std::string& error) { return RunFor(c, w, error, true); }},
    {"realseconds", "S", "run frames until S seconds of real time have passed",
     [](Context& c, const Words& w, std::string& error) { return RunFor(c, w, error, false); }},
    {"wait-scene", "SCENE [S]", "run frames until SCENE is active, at most S real seconds (10)",
     [](Context& c, const Words& w, std::string& error) {
       float limit = 0;
       if (!WaitLimit(w, 2, limit, error)) return false;
       const double until = c.rt.time().realtimeSinceStartup + limit;
       // The scene is tested before the clock, so a limit of 0 still succeeds, without running a
       // frame, when SCENE is already active.
       while (ActiveScene() != w[1] && c.rt.time().realtimeSinceStartup < until)
         c.Frame();
       // Asked again because the frame that used up the time may also have brought the scene in.
       if (ActiveScene() != w[1]) return error = "still in '" + ActiveScene() + "'", false;
       return true;
     }},
    {"wait-active", "PATH yes|no [S]",
     "run frames until the object at PATH is shown (or hidden), at most S real seconds (10)",
     [](Context& c, const Words& w, std::string& error) {
       float limit = 0;
       if (!WaitLimit(w, 3, limit, error)) return false;
       // Any word but yes or true means waiting for the object to be hidden.
       const bool want = Yes(w[2]);
       // The object is looked up afresh on each check, so one created or replaced during the wait
       // is picked up. A path that finds nothing satisfies neither yes nor no: waiting for no
       // needs an object that exists and is inactive, itself or through a parent.
       auto matches = [&] {
         engine::GameObject* go = engine::UIAutomation::FindAny(w[1]);
         return go && go->activeInHierarchy() == want;
       };
       const double until = c.rt.time().realtimeSinceStartup + limit;
       while (!matches() && c.rt.time().realtimeSinceStartup < until)
         c.Frame();
       if (!matches()) return error = std::string("still ") + (want ? "not shown" : "shown"), false;
       return true;
     }},
    {"expect-scene", "SCENE", "the active scene is SCENE",
     [](Context&, const Words& w, std::string& error) {
       // Looks at once and runs no frames; a scene change still on its way needs wait-scene before
       // it.
       if (ActiveScene() != w[1])
         return error = "the active scene is '" + ActiveScene() + "'", false;
       return true;
     }},
    {"timescale", "V", "set the time scale",
     [](Context&, const Words& w, std::string& error) {
       float f = 0;
       // Zero is accepted and stops game time, after which `seconds` runs into its frame limit and
       // fails.
       if (!ToFloat(w[1], f) || f < 0) return error = "timescale takes a number", false;
       engine::Time::SetTimeScale(f);
       return true;
     }},
    {"expect-timescale", "V", "the time scale is V",
     [](Context& c, const Words& w, std::string& error) {
       float f = 0;
       if (!ToFloat(w[1], f)) return error = "expect-timescale takes a number", false;
       // The tolerance is absolute and allows for float rounding between the scale the game set
       // and the number written in the script.
       if (std::fabs(c.rt.time().timeScale - f) > 1e-6f)
         return error = "the time scale is " + std::to_string(c.rt.time().timeScale), false;
       return true;
     }},
    {"expect-timescale-below", "V", "the time scale is below V (slow motion is on)",
     [](Context& c, const Words& w, std::string& error) {
       float f = 0;
       if (!ToFloat(w[1], f)) return error = "expect-timescale-below takes a number", false;
       // Strictly below: with the scale at 1, `expect-timescale-below 1` fails.
       if (c.rt.time().timeScale < f) return true;
       return error = "the time scale is " + std::to_string(c.rt.time().timeScale), false;
     }},
    {"status", "", "print the scene, the clocks, the time scale and the master volume",
     [](Context& c, const Words&, std::string&) {
       c.log << "scene " << ActiveScene() << ", game time " << c.rt.time().time << " s, real time "
             << c.rt.time().realtimeSinceStartup << " s, time scale " << c.rt.time().timeScale
             << ", volume " << static_cast<float>(engine::AudioListener::volume) << "\n";
       return true;
     }},
    {"say", "[TEXT...]", "print TEXT",
     [](Context& c, const Words& w, std::string&) {
       // Starts at 1 to skip the command's own name. Words are joined by one space, whatever lay
       // between them in the script, while spaces inside a quoted word are kept. With no words, an
       // empty line is printed.
       for (std::size_t k = 1; k < w.size(); ++k)
         c.log << (k > 1 ? " " : "") << w[k];
       c.log << "\n";
       return true;
     }},
};

}  // namespace

// The table is local to its file, so Themes() reaches it through this span, which views the array
// without copying it.
std::span<const Command> FlowCommands() {
  return kCommands;
}

}  // namespace drovane::script
