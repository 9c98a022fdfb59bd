// The settings store and what the screens show.
#include <cmath>

#include "apps/drovane/script/Command.h"
#include "engine/Engine.h"

namespace drovane::script {
namespace {

// Script commands that write and check the settings store, and that compare the text and
// visibility of objects found by path. Writers turn their words into a typed value and hand it to
// `PlayerPrefs`; checks read the current value once, without waiting, and on a mismatch put the
// value found into `error`. Nothing is kept here between commands, so the store and the scene are
// the only state they share. A key has to be read with the type it was written with, since each
// type has its own pair of calls.
const Command kCommands[] = {
    {"set-int", "KEY V", "write an integer to the settings store",
     [](Context&, const Words& w, std::string& error) {
       int i = 0;
       // Parsing comes before the write, so a bad number leaves the stored value as it was.
       if (!ToInt(w[2], i)) return error = "set-int takes a key and an integer", false;
       engine::PlayerPrefs::SetInt(w[1], i);
       return true;
     }},
    {"set-float", "KEY V", "write a number to the settings store",
     [](Context&, const Words& w, std::string& error) {
       float f = 0;
       if (!ToFloat(w[2], f)) return error = "set-float takes a key and a number", false;
       engine::PlayerPrefs::SetFloat(w[1], f);
       return true;
     }},
    {"set-string", "KEY TEXT", "write a text to the settings store",
     [](Context&, const Words& w, std::string&) {
       engine::PlayerPrefs::SetString(w[1], w[2]);
       return true;
     }},
    {"expect-int", "KEY V", "the store holds the integer V at KEY (0 when it holds none)",
     [](Context&, const Words& w, std::string& error) {
       int i = 0;
       if (!ToInt(w[2], i)) return error = "expect-int takes a key and an integer", false;
       const int got = engine::PlayerPrefs::GetInt(w[1]);
       if (got != i) return error = w[1] + " is " + std::to_string(got), false;
       return true;
     }},
    {"expect-float", "KEY V", "the store holds the number V at KEY (to 0.0001)",
     [](Context&, const Words& w, std::string& error) {
       float f = 0;
       if (!ToFloat(w[2], f)) return error = "expect-float takes a key and a number", false;
       const float got = engine::PlayerPrefs::GetFloat(w[1]);
       // The difference is taken without its sign: for 0.3, a stored 0.30005 passes and 0.3002
       // fails.
       if (std::fabs(got - f) > 1e-4f) return error = w[1] + " is " + std::to_string(got), false;
       return true;
     }},
    {"expect-string", "KEY TEXT", "the store holds TEXT at KEY",
     [](Context&, const Words& w, std::string& error) {
       const std::string got = engine::PlayerPrefs::GetString(w[1]);
       // The quotes in the message make an empty text or stray spaces at its ends visible.
       if (got != w[2]) return error = w[1] + " is '" + got + "'", false;
       return true;
     }},
    {"delete-key", "KEY", "remove KEY from the settings store (as if never written)",
     [](Context&, const Words& w, std::string&) {
       engine::PlayerPrefs::DeleteKey(w[1]);
       return true;
     }},
    {"expect-int-range", "KEY LO HI", "the store's integer at KEY is from LO to HI",
     [](Context&, const Words& w, std::string& error) {
       int lo = 0, hi = 0;
       if (!ToInt(w[2], lo) || !ToInt(w[3], hi))
         return error = "expect-int-range takes a key and two integers", false;
       const int got = engine::PlayerPrefs::GetInt(w[1]);
       // Both ends are included: with 3 and 5, the values 3, 4 and 5 pass and 6 fails. With LO
       // above HI no value can pass.
       if (got < lo || got > hi) return error = w[1] + " is " + std::to_string(got), false;
       return true;
     }},
    {"expect-string-match", "KEY REGEX",
     "the store's text at KEY holds a match of REGEX (ECMAScript)",
     [](Context&, const Words& w, std::string& error) {
       const std::string got = engine::PlayerPrefs::GetString(w[1]);
       bool found = false;
       // Two results come back: the return value says whether the match could be tried, with
       // `error` already filled if not, and `found` says whether the text matched.
       if (!Matches(got, w[2], found, error)) return false;
       if (!found) return error = w[1] + " is '" + got + "'", false;
       return true;
     }},
    {"expect-text", "PATH TEXT",
     "the text at PATH (a Text, an input field, or a button's label), shown or hidden",
     [](Context&, const Words& w, std::string& error) {
       // A PATH that finds nothing fails with the lookup's own error, so a missing object is not
       // mistaken for one with the wrong text.
       engine::GameObject* go = AnyObject(w[1], error);
       if (!go) return false;
       const std::string got = AnyText(go);
       if (got != w[2]) return error = "shows '" + got + "'", false;
       return true;
     }},
    {"expect-active", "PATH yes|no", "the object at PATH is shown (or not)",
     [](Context&, const Words& w, std::string& error) {
       // The lookup has to find inactive objects too, or `expect-active PATH no` would have
       // nothing to test. A PATH without an object fails for yes and no alike.
       engine::GameObject* go = AnyObject(w[1], error);
       if (!go) return false;
       const bool want = Yes(w[2]);
       // A mismatch means the object is in the state opposite to `want`, which is why the message
       // picks "inactive" when yes was asked for.
       if (go->activeInHierarchy() != want)
         return error = std::string("is ") + (want ? "inactive" : "active"), false;
       return true;
     }},
};

}  // namespace

// The view points into the static table, so callers may keep it.
std::span<const Command> StateCommands() {
  return kCommands;
}

}  // namespace drovane::script
