#pragma once
// A fresh runtime for every test: manual clock, a temporary data folder (and store), a
// seeded random generator, and helpers to step frames, advance time and drive input.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/input/ScriptedInputDriver.h"

namespace enginetest {

// A data folder under the system temp directory, removed when it goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  engine::Runtime& rt() { return *runtime_; }
  const std::filesystem::path& dataFolder() const { return folder_.path(); }

  // A fresh runtime on the same data folder (a restart of the game).
  void Restart();

  void StepFrames(int n = 1);
  // Frames of the manual clock until `seconds` of game time have passed (at the current
  // time scale); gives up after a real-time equivalent of ten minutes.
  void AdvanceGameSeconds(float seconds);
  void AdvanceRealSeconds(float seconds);
  // Requests the load and runs the frame that applies it.
  void LoadScene(const std::string& name,
                 engine::LoadSceneMode mode = engine::LoadSceneMode::Single);

  void HoldButton(const std::string& name, bool down) { rt().input().SetButton(name, down); }
  void SetAxis(const std::string& name, float value) { rt().input().SetAxis(name, value); }
  engine::ScriptedInputDriver& script() { return *script_; }

  float frameSeconds = 1.0f / 60.0f;

 private:
  void MakeRuntime();
  TempFolder folder_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::shared_ptr<engine::ScriptedInputDriver> script_;
};

}  // namespace enginetest
