#pragma once
// The scenario scripts' commands: one table, grouped by theme, each entry holding its name, the
// synopsis of its arguments, a line of help and its handler. `drovane script --help` and the
// command list of docs/SCRIPTS.md are both printed from it, so neither can drift from what runs.
//
// To add a command, add an entry to the theme's array (its handler written in place), or a new
// theme file listed in Themes() (CommandTable.cpp).
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Runtime;
class InputDriver;
class GameObject;
}  // namespace engine

namespace drovane::script {

// A line's words; the first is the command's name.
using Words = std::vector<std::string>;

// What the runner keeps between lines for the commands.
struct State {
  std::shared_ptr<engine::InputDriver> pilot;
  // Plays of each clip at the last `expect-sound CLIP`, so each check sees only what is new.
  std::map<std::string, int> soundsChecked;
};

// What a command acts on: the run's runtime and the runner's state that lasts between lines.
struct Context {
  engine::Runtime& rt;
  std::ostream& log;
  State& state;
  // Ends the runtime as a quit would and boots a new one on the same data folder; `rt` is not
  // to be used after it (the next line gets the new one).
  std::function<bool(std::string& error)> relaunch;

  float frameSeconds() const;
  void Frame() const;  // one frame on the manual clock
};

// False with `error` set when the command cannot be done or its expectation does not hold.
using Handler = bool (*)(Context& c, const Words& w, std::string& error);

struct Command {
  const char* name;
  // What follows the name: `[...]` is optional, `"..."` one quoted word. The words outside
  // brackets are required; the runner checks their count before the handler runs.
  const char* args;
  const char* help;
  Handler run;
};

struct Theme {
  const char* title;
  std::span<const Command> commands;
};

std::span<const Theme> Themes();
const Command* Find(std::string_view name);
int RequiredArgs(const Command& command);
// For `drovane script --help`, and the Markdown tables of docs/SCRIPTS.md.
std::string HelpText();
std::string MarkdownText();

// The themes' arrays (one file each).
std::span<const Command> FlowCommands();
std::span<const Command> PlayerCommands();
std::span<const Command> StateCommands();
std::span<const Command> SoundCommands();
std::span<const Command> WorldCommands();
std::span<const Command> ObjectCommands();
std::span<const Command> WeaponCommands();

// Waits and runs are bounded so that a script always ends: what a test can need, no more.
constexpr float kLongestWaitSeconds = 3600.0f;

// A whole word as a finite number / an integer.
bool ToFloat(const std::string& s, float& out);
bool ToInt(const std::string& s, int& out);
// "yes" or "true" (anything else is no).
bool Yes(const std::string& s);
// w[1] is "on" or "off", else the error says so.
bool OnOff(const Words& w, std::string& error);
std::string ActiveScene();
// Runs frames until `done` holds or `seconds` of real time have passed; whether it holds.
bool RunUntil(Context& c, float seconds, const std::function<bool()>& done);

// The object at PATH (`#N` and wildcards as the UI automation takes them), shown or hidden;
// null with the error set when there is none.
engine::GameObject* AnyObject(const std::string& path, std::string& error);
// The same, only when it is active in the hierarchy.
engine::GameObject* ActiveObject(const std::string& path, std::string& error);
// The text an object shows or would show: its Text, its input field's, or the first Text below
// it, hidden or not.
std::string AnyText(engine::GameObject* go);
// |got - want| within the tolerance.
bool Near(float got, float want, float tolerance);
// A regular expression (ECMAScript) found in `text`; false with the error set when it does not
// compile.
bool Matches(const std::string& text, const std::string& pattern, bool& found, std::string& error);

}  // namespace drovane::script
