#include "apps/drovane/ScriptRunner.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "apps/drovane/DataTools.h"
#include "apps/drovane/script/Command.h"
#include "content/Content.h"
#include "engine/Engine.h"

namespace drovane {
namespace {

// Words separated by spaces; a word in double quotes may hold spaces. False when a quote is
// left open: the line would mean something other than it says.
bool Split(const std::string& line, std::vector<std::string>& out) {
  std::string cur;
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any || !cur.empty()) out.push_back(cur);
      cur.clear();
      any = false;
    } else {
      cur += c;
    }
  }
  if (any || !cur.empty()) out.push_back(cur);
  return !quoted;
}

std::size_t CommentStart(const std::string& line) {
  for (std::size_t at = line.find('#'); at != std::string::npos; at = line.find('#', at + 1))
    if (at == 0 || line[at - 1] == ' ') return at;
  return std::string::npos;
}

}  // namespace

std::string ScriptRunner::Help() {
  return script::HelpText();
}

ScriptRunner::ScriptRunner(std::unique_ptr<engine::Runtime> runtime, Boot boot)
    : rt_(runtime.get()), owned_(std::move(runtime)), boot_(std::move(boot)) {}

ScriptRunner::~ScriptRunner() {
  if (state_.pilot && rt_) rt_->input().RemoveDriver(state_.pilot.get());
}

bool ScriptRunner::Relaunch(std::string& error) {
  if (!boot_ || !owned_) return error = "this run cannot relaunch", false;
  if (state_.pilot) rt_->input().RemoveDriver(state_.pilot.get());
  state_ = script::State{};
  // As a quit: the old runtime ends (its store written, the folder's lock let go) before the
  // next one opens the folder.
  rt_ = nullptr;
  owned_.reset();
  owned_ = boot_();
  if (!owned_) return error = "the game did not start again", false;
  rt_ = owned_.get();
  engine::SceneManager::LoadScene(content::kBootScene);
  rt_->Tick(rt_->options().manualFrameSeconds);
  return true;
}

ScriptResult ScriptRunner::Run(std::istream& script, std::ostream& log) {
  ScriptResult result;
  std::string line;
  while (std::getline(script, line)) {
    ++result.line;
    // An editor's byte-order mark is not part of the first command.
    if (result.line == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::replace(line.begin(), line.end(), '\t', ' ');
    if (line.find('\0') != std::string::npos || Printable(line) != line) {
      result.ok = false;
      result.message = "line " + std::to_string(result.line) +
                       ": not a line of text (is this a script?): " + Printable(line.substr(0, 60));
      return result;
    }
    // A comment starts at a '#' that begins a word: `Soldier#3` names an object.
    if (auto hash = CommentStart(line); hash != std::string::npos && line.find('"') > hash)
      line.erase(hash);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t'))
      line.pop_back();
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) continue;
    line = line.substr(start);
    std::string error;
    if (!Execute(line, error, log)) {
      result.ok = false;
      result.message = "line " + std::to_string(result.line) + " (" + line + "): " + error;
      return result;
    }
  }
  return result;
}

bool ScriptRunner::Execute(const std::string& line, std::string& error, std::ostream& log) {
  std::vector<std::string> w;
  if (!Split(line, w)) return error = "a quote is not closed", false;
  const script::Command* command = script::Find(w[0]);
  if (!command)
    return error = "unknown command '" + w[0] + "' (drovane script --help lists them)", false;
  const int needed = script::RequiredArgs(*command);
  if (static_cast<int>(w.size()) - 1 < needed)
    return error = "needs " + std::to_string(needed) + " argument(s): " + command->name + " " +
                   command->args,
           false;
  script::Context context{*rt_, log, state_, [this](std::string& why) { return Relaunch(why); }};
  return command->run(context, w, error);
}

}  // namespace drovane
