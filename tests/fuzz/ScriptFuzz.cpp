// Scenario scripts thrown at the script runner against the real scenes: lines of real commands
// with odd arguments (huge, negative, not numbers, unclosed quotes, stray #, paths that do not
// exist), and raw bytes. Every script ends, passing or naming a line; nothing crashes. Built as
// a libFuzzer target with clang (DROVANE_LIBFUZZER), and always as a seeded generator.
#include <cstdint>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "apps/drovane/ScriptRunner.h"
#include "apps/drovane/script/Command.h"
#include "content/Content.h"
#include "engine/Engine.h"
#include "tests/fuzz/FuzzMain.h"

namespace {

engine::Runtime& World() {
  static std::unique_ptr<engine::Runtime> rt = [] {
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    auto r = std::make_unique<engine::Runtime>(engine::RuntimeOptions{});
    content::RegisterContent(*r);
    engine::SceneManager::LoadScene(content::kMainMenuScene);
    r->Tick(r->options().manualFrameSeconds);
    return r;
  }();
  return *rt;
}

void RunOne(const std::uint8_t* data, std::size_t size) {
  engine::Runtime& rt = World();
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream log;
  drovane::ScriptRunner(rt).Run(script, log);
  // A script may leave the game frozen; the next one starts at full speed.
  engine::Time::SetTimeScale(1.0f);
}

// Arguments a careless or hostile script might hold. Waits stay short so a run keeps its pace.
const char* const kWords[] = {"0",
                              "1",
                              "-1",
                              "2.5",
                              "30",
                              "1e9",
                              "-1e9",
                              "nan",
                              "inf",
                              "2147483647",
                              "2147483648",
                              "-2147483649",
                              "0x10",
                              "abc",
                              "\"\"",
                              "\"two words\"",
                              "\"open",
                              "#",
                              "a#2",
                              "yes",
                              "no",
                              "on",
                              "off",
                              "heard",
                              "silent",
                              "volume",
                              "paused",
                              "A",
                              "B",
                              "Player",
                              "MenuCanvas",
                              "MenuCanvas/TopBar/Map",
                              "MenuCanvas/Settings/Volume",
                              "MenuCanvas/*",
                              "*",
                              "*/*#3",
                              "#0",
                              "/",
                              "//",
                              "Enemy_*#1",
                              "haveCoins",
                              "PlayerName",
                              "Slider.value",
                              "Text.text",
                              "no.field",
                              "selectedMission",
                              "_MainMenu",
                              "Splash",
                              "NoScene",
                              "[",
                              "(",
                              "\\",
                              ".*",
                              "(a|",
                              "\xef\xbb\xbf",
                              "\xff\xfe",
                              "\x1b[2J",
                              "banner",
                              "rewarded",
                              "complete",
                              "fail",
                              "nofill",
                              "int",
                              "missing",
                              "\"2026-12-24 01:00\"",
                              "9999-99-99",
                              "k=v",
                              "=v"};

void Make(std::mt19937_64& rng, std::vector<std::uint8_t>& out) {
  std::string text;
  if (rng() % 8 == 0) {
    const std::size_t n = rng() % 200;
    for (std::size_t k = 0; k < n; ++k)
      text += static_cast<char>(rng());
  } else {
    // The runner's own commands, except a relaunch (a bare runner has none to make).
    std::vector<const char*> names;
    for (const auto& theme : drovane::script::Themes())
      for (const auto& command : theme.commands)
        names.push_back(command.name);
    const int lines = 1 + static_cast<int>(rng() % 6);
    for (int l = 0; l < lines; ++l) {
      text += rng() % 10 == 0 ? "bogus" : names[rng() % names.size()];
      const int args = static_cast<int>(rng() % 5);
      for (int a = 0; a < args; ++a)
        text += std::string(" ") + kWords[rng() % std::size(kWords)];
      text += rng() % 6 == 0 ? "\r\n" : "\n";
    }
  }
  out.assign(text.begin(), text.end());
}

}  // namespace

DROVANE_FUZZ_ENTRY(RunOne)

#ifndef DROVANE_LIBFUZZER
// drovane_script_fuzz [COUNT] [SECONDS] [SEED]
int main(int argc, char** argv) {
  return fuzz::Drive(argc, argv, Make, RunOne);
}
#endif
