#pragma once
// Runs a scenario script: one command a line, against the real scenes of a runtime. The first
// failed expectation (or a command that cannot be done) stops the run and is reported with its
// line number.
#include <iosfwd>
#include <memory>
#include <string>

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
  explicit ScriptRunner(engine::Runtime& runtime) : rt_(runtime) {}
  ScriptResult Run(std::istream& script, std::ostream& log);

  // The commands, for `drovane script --help`.
  static std::string Help();

 private:
  bool Execute(const std::string& line, std::string& error, std::ostream& log);
  engine::Runtime& rt_;
  std::shared_ptr<engine::InputDriver> pilot_;
};

}  // namespace drovane
