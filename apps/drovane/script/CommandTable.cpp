/*
 * Joins the themes' command arrays into one table, looks commands up in it by name and prints it
 * as terminal help or Markdown. Both printers and the lookup walk the same Themes() span, and
 * RequiredArgs reads the same synopsis text that the help shows, so changing an entry's args
 * changes its argument check too. The rest is shared ground for the handlers: strict number
 * parsing, object lookup, text matching and running frames. Those helpers mostly report failure by
 * returning false or null and filling `error`.
 */
#include <cmath>
#include <regex>
#include <sstream>

#include "apps/drovane/script/Command.h"
#include "engine/Engine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"

namespace drovane::script {

// Built on the first call and kept for the program's life, so the span and the pointers Find
// returns stay valid. The order here is the order of the printed sections and of the search.
std::span<const Theme> Themes() {
  static const Theme kThemes[] = {
      {"Time and scenes", FlowCommands()},
      {"Acting as the player", PlayerCommands()},
      {"The store and what is shown", StateCommands()},
      {"Sound", SoundCommands()},
      {"Objects and their state", ObjectCommands()},
      {"The player's weapon", WeaponCommands()},
      {"The world outside", WorldCommands()},
  };
  return kThemes;
}

// The first match wins, so a name used twice would hide the later entry. An unknown name gives
// null.
const Command* Find(std::string_view name) {
  for (const Theme& theme : Themes())
    for (const Command& command : theme.commands)
      if (name == command.name) return &command;
  return nullptr;
}

// Counts the words that start outside brackets. "PATH yes|no [S]" gives 2: P and y each start a
// word at depth 0, while S sits at depth 1. "[TEXT...]" gives 0.
int RequiredArgs(const Command& command) {
  int count = 0, depth = 0;
  bool quoted = false, inWord = false;
  for (const char* p = command.args; *p; ++p) {
    const char c = *p;
    if (c == '"') quoted = !quoted;
    // The depth changes before the word test below, so a word opening with a bracket is already
    // seen as optional.
    if (c == '[') ++depth;
    if (c == ']') --depth;
    // A space inside quotes does not end the word, so a quoted phrase counts once.
    if (c == ' ' && !quoted) {
      inWord = false;
    } else if (!inWord) {
      inWord = true;
      count += depth == 0 && c != '[';
    }
  }
  return count;
}

namespace {

std::string Synopsis(const Command& command) {
  std::string s = command.name;
  if (*command.args) s += std::string(" ") + command.args;
  return s;
}

// Words of `text` in lines of at most `width` columns, every line after the first indented.
void Wrap(std::ostream& out, const std::string& text, std::size_t column, std::size_t width) {
  // The caller has already written up to `column`; the count starts there without printing
  // anything.
  std::istringstream words(text);
  std::string word;
  std::size_t at = column;
  bool first = true;
  while (words >> word) {
    // The 1 is the space before the word. A word too long for any line is still written whole, on
    // a line of its own.
    if (!first && at + 1 + word.size() > width) {
      out << "\n" << std::string(column, ' ');
      at = column;
      first = true;
    }
    if (!first) out << ' ', ++at;
    out << word;
    at += word.size();
    first = false;
  }
  out << "\n";
}

}  // namespace

std::string HelpText() {
  constexpr std::size_t kHelpColumn = 31, kWidth = 100;
  std::ostringstream out;
  out << "Commands (one a line; a word starting with # starts a comment; \"quoted words\" may hold "
         "spaces):\n";
  for (const Theme& theme : Themes()) {
    out << "\n" << theme.title << ":\n";
    for (const Command& command : theme.commands) {
      const std::string synopsis = "  " + Synopsis(command);
      out << synopsis;
      // At least two spaces must separate synopsis and help: 29 characters still fit before column
      // 31, 30 push the help onto the next line.
      if (synopsis.size() + 1 < kHelpColumn) {
        out << std::string(kHelpColumn - synopsis.size(), ' ');
      } else {
        out << "\n" << std::string(kHelpColumn, ' ');
      }
      Wrap(out, command.help, kHelpColumn, kWidth);
    }
  }
  return out.str();
}

std::string MarkdownText() {
  // A bare | would end the table cell, so "yes|no" is written as "yes\|no".
  auto cell = [](const std::string& text) {
    std::string escaped;
    for (char c : text) {
      if (c == '|') escaped += '\\';
      escaped += c;
    }
    return escaped;
  };
  std::ostringstream out;
  bool firstTheme = true;
  for (const Theme& theme : Themes()) {
    if (!firstTheme) out << "\n";
    firstTheme = false;
    out << "### " << theme.title << "\n\n| command | what it does |\n|---|---|\n";
    for (const Command& command : theme.commands)
      out << "| `" << cell(Synopsis(command)) << "` | " << cell(command.help) << " |\n";
  }
  return out.str();
}

float Context::frameSeconds() const {
  return rt.options().manualFrameSeconds;
}
void Context::Frame() const {
  rt.Tick(rt.options().manualFrameSeconds);
}

bool ToFloat(const std::string& s, float& out) {
  try {
    std::size_t used = 0;
    out = std::stof(s, &used);
    // stof stops at the first character it cannot use, so "1.5s" is refused by the length test,
    // and "inf" and "nan" by isfinite. `out` may have been overwritten even when this returns
    // false.
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

bool ToInt(const std::string& s, int& out) {
  try {
    std::size_t used = 0;
    out = std::stoi(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

bool Yes(const std::string& s) {
  return s == "yes" || s == "true";
}

bool OnOff(const Words& w, std::string& error) {
  if (w[1] == "on" || w[1] == "off") return true;
  return error = w[0] + " takes on or off", false;
}

std::string ActiveScene() {
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  return s ? s->name : "";
}

bool RunUntil(Context& c, float seconds, const std::function<bool()>& done) {
  // `done` may act (a shot), so it is asked once a frame and its answer kept.
  const double until = c.rt.time().realtimeSinceStartup + seconds;
  // Asked before any frame runs, so a condition that already holds costs none, and asked again
  // after the last frame even if that one passed the deadline.
  bool held = done();
  while (!held && c.rt.time().realtimeSinceStartup < until) {
    c.Frame();
    held = done();
  }
  return held;
}

engine::GameObject* AnyObject(const std::string& path, std::string& error) {
  engine::GameObject* go = engine::UIAutomation::FindAny(path);
  if (!go) error = "no object at '" + path + "'";
  return go;
}

engine::GameObject* ActiveObject(const std::string& path, std::string& error) {
  engine::GameObject* go = AnyObject(path, error);
  if (go && !go->activeInHierarchy()) {
    error = "'" + path + "' is not active";
    return nullptr;
  }
  return go;
}

// `go` must not be null. The object's own Text comes first, then its input field, then the Texts
// below; with none of them the result is empty.
std::string AnyText(engine::GameObject* go) {
  if (auto* t = go->GetComponent<engine::Text>()) return t->text;
  if (auto* f = go->GetComponent<engine::InputField>()) return f->GetText();
  const auto below = go->GetComponentsInChildren<engine::Text>(true);
  return below.empty() ? std::string() : below.front()->text;
}

bool Near(float got, float want, float tolerance) {
  return std::fabs(got - want) <= tolerance;
}

// The return value says whether the pattern compiled; `found` says whether it matched, and is left
// untouched on failure. The match may lie anywhere in the text, so a whole-text check needs ^ and
// $.
bool Matches(const std::string& text, const std::string& pattern, bool& found, std::string& error) {
  try {
    found = std::regex_search(text, std::regex(pattern));
    return true;
  } catch (const std::regex_error& e) {
    error = "not a regular expression: " + pattern + " (" + e.what() + ")";
    return false;
  }
}

}  // namespace drovane::script
