/*
 * Builds an engine runtime on a private data folder and moves it by hand, in ticks of
 * frameSeconds. The stepping and advancing helpers all come down to Tick. The folder outlives each
 * runtime, so files written there are still present after Restart.
 */
#include "tests/support/EngineTest.h"

#include <unistd.h>
#include <atomic>
#include <random>

namespace enginetest {

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("drovane-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // A reused process id can repeat a name that an earlier run left behind.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  // With an error code, a failed removal doesn't throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

EngineTest::EngineTest() {
  MakeRuntime();
}
EngineTest::~EngineTest() {
  runtime_.reset();
}

void EngineTest::MakeRuntime() {
  // Assignment alone would build the new runtime while the old one still lived.
  runtime_.reset();
  engine::RuntimeOptions options;
  options.dataFolder = folder_.path();
  options.seed = 12345;
  runtime_ = std::make_unique<engine::Runtime>(options);
  script_ = std::make_shared<engine::ScriptedInputDriver>();
  runtime_->input().AddDriver(script_);
}

void EngineTest::Restart() {
  MakeRuntime();
}

void EngineTest::StepFrames(int n) {
  for (int i = 0; i < n; ++i)
    rt().Tick(frameSeconds);
}

void EngineTest::AdvanceGameSeconds(float seconds) {
  const double target = rt().time().time + seconds;
  // About 36000 ticks at 1/60 s, so a zero time scale can't loop forever.
  const int limit = static_cast<int>(600.0f / frameSeconds);
  for (int i = 0; i < limit && rt().time().time < target - 1e-9; ++i)
    rt().Tick(frameSeconds);
}

void EngineTest::AdvanceRealSeconds(float seconds) {
  const double target = rt().time().realtimeSinceStartup + seconds;
  while (rt().time().realtimeSinceStartup < target - 1e-9)
    rt().Tick(frameSeconds);
}

void EngineTest::LoadScene(const std::string& name, engine::LoadSceneMode mode) {
  engine::SceneManager::LoadScene(name, mode);
  StepFrames(1);
}

}  // namespace enginetest
