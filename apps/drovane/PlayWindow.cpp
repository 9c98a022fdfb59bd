#include "apps/drovane/PlayWindow.h"

#if DROVANE_WITH_WINDOW

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

#include "apps/autopilot/Autopilot.h"
#include "apps/drovane/DataTools.h"
#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/render/window/DesktopInputDriver.h"
#include "engine/render/window/WindowPresenter.h"
#include "platform/mobile_ads/MobileAds.h"

extern char** environ;

namespace drovane {

namespace {

// Links the game opens go to the desktop's own opener, as one argument of its own: no shell
// sees the address, so nothing in it can change what runs.
void OpenWithDesktop(const std::string& url) {
  std::string arg = url;
  char program[] = "xdg-open";
  char* argv[] = {program, arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    engine::Log::Warning("window: the desktop could not open ", url);
    return;
  }
  // Reaped when it exits, so no zombie is left behind while the game runs.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace

int PlayWindow(const std::filesystem::path& data, std::uint32_t seed, bool autopilot,
               std::string* whyNot) {
  if (!engine::WindowPresenter::DisplayAvailable()) return -1;
  engine::WindowOptions options;
  options.title = "Drovane";
  // Escape reaches for the HUD's pause button, and on the pause screen for Resume.
  options.escapeButtons = {"InGameUI/HUD/Pause", "InGameUI/PauseScreen/Resume"};
  // The touch controls are for phones; the keyboard and mouse stand in for them here.
  options.hiddenUi = {"ControllerCanvas"};
  engine::WindowPresenter presenter(options);
  if (!presenter.Open(whyNot)) return -1;

  engine::RuntimeOptions runtimeOptions;
  runtimeOptions.dataFolder = data;
  runtimeOptions.seed = seed;
  runtimeOptions.systemClock = true;
  engine::Runtime rt(runtimeOptions);
  if (HeldByAnotherCopy(rt, data)) return 1;
  content::RegisterContent(rt);
  rt.app().urlOpener = OpenWithDesktop;
  // A person at the window closes full-screen ads with their close button; the autopilot lets
  // them run out as a headless run does.
  mobile_ads::MobileAds::Get().viewerCloses = !autopilot;
  std::shared_ptr<Autopilot> pilot;
  if (autopilot) {
    pilot = std::make_shared<Autopilot>();
    rt.input().AddDriver(pilot);
  } else {
    rt.input().AddDriver(presenter.inputDriver());
  }
  std::printf("drovane (window), data folder %s, seed %u%s\n", data.c_str(), seed,
              autopilot ? ", the autopilot plays" : "");
  std::printf(
      "  WASD move, mouse look, left fire, right aim, R reload, Space jump, C crouch, Shift run,"
      " Esc pause, Tab frees the cursor\n");

  engine::SceneManager::LoadScene(content::kBootScene);
  std::string lastScene;
  std::size_t printed = 0;
  using Clock = std::chrono::steady_clock;
  while (presenter.PumpEvents() && !rt.quitRequested()) {
    const Clock::time_point start = Clock::now();
    rt.Step();
    presenter.Present(rt);
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    const std::string scene = active ? active->name : "";
    if (scene != lastScene) {
      std::printf("[%7.2fs] scene %s\n", static_cast<double>(engine::Time::realtimeSinceStartup()),
                  scene.c_str());
      lastScene = scene;
    }
    if (pilot)
      for (; printed < pilot->log().size(); ++printed)
        std::printf("  autopilot: %s\n", pilot->log()[printed].c_str());
    // The game's own frame-rate target, where the display does not pace us already.
    if (const int target = rt.app().targetFrameRate; target > 0) {
      const auto frame = std::chrono::duration<double>(1.0 / target);
      const auto spent = Clock::now() - start;
      if (spent < frame) std::this_thread::sleep_for(frame - spent);
    }
  }
  std::printf("window closed after %ld frames\n", presenter.framesPresented());
  return 0;
}

}  // namespace drovane

#else

namespace drovane {

int PlayWindow(const std::filesystem::path&, std::uint32_t, bool, std::string*) {
  return -1;
}

}  // namespace drovane

#endif
