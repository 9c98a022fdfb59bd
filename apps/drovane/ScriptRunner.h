#pragma once
// Runs a scenario script: one command a line, against the real scenes of a runtime. The first
// failed expectation (or a command that cannot be done) stops the run and is reported with its
// line number.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "apps/drovane/script/Command.h"
#include "engine/input/Input.h"

namespace engine {
class Runtime;
class InputDriver;
}  // namespace engine

namespace drovane {

struct ScriptResult {
  bool ok = true;
  int line = 0;
  std::string message;  // what failed, naming the command
};

class ScriptRunner {
 public:
  // A new runtime on the run's data folder with the game registered, or null (the reason
  // printed) when it cannot start; for `relaunch`.
  using Boot = std::function<std::unique_ptr<engine::Runtime>()>;

  explicit ScriptRunner(engine::Runtime& runtime) : rt_(&runtime) {}
  ScriptRunner(std::unique_ptr<engine::Runtime> runtime, Boot boot);
  ~ScriptRunner();
  ScriptResult Run(std::istream& script, std::ostream& log);

  // The commands, for `drovane script --help`.
  static std::string Help();

 private:
  bool Execute(const std::string& line, std::string& error, std::ostream& log);
  bool Relaunch(std::string& error);
  engine::Runtime* rt_;
  std::unique_ptr<engine::Runtime> owned_;
  Boot boot_;
  script::State state_;
};

}  // namespace drovane
