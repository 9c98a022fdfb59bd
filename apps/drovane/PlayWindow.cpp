#include "apps/drovane/PlayWindow.h"

#if DROVANE_WITH_WINDOW

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "apps/autopilot/Autopilot.h"
#include "apps/drovane/DataTools.h"
#include "apps/drovane/DesktopSettings.h"
#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/render/window/AudioOutput.h"
#include "engine/render/window/DesktopInputDriver.h"
#include "engine/render/window/Screenshot.h"
#include "engine/render/window/WindowPresenter.h"
#include "game/profile/PrefsKeys.h"
#include "platform/hud_markers/HudNavigation.h"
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

// Escape backs out: of the quit prompt and the settings first, then of the screen a player is
// on, and on the main screen it asks whether to quit. In a mission it pauses and resumes.
std::vector<std::string> EscapeButtons() {
  std::vector<std::string> paths = {
      "InGameUI/HUD/Pause", "InGameUI/PauseScreen/Resume", "MenuCanvas/QuitPrompt/No",
      "MenuCanvas/Settings/PrivacyPanel/Close", "MenuCanvas/Settings/Close"};
  for (const char* screen :
       {"DailyReward", "Leaderboard", "Lobby", "TeamMatch", "StoryMode", "GameModes",
        "Battlegrounds", "FreeCoins", "Profile", "MissionSelection", "EnvironmentLevels",
        "EnvironmentGrid", "Map", "Hub", "MainScreen"})
    paths.push_back(std::string("MenuCanvas/") + screen + "/Back");
  return paths;
}

void Apply(const DesktopSettings& s, engine::WindowPresenter& presenter,
           engine::DesktopInputDriver& hands, bool first) {
  if (first || s.fullscreen != presenter.fullscreen()) presenter.SetFullscreen(s.fullscreen);
  if (!s.fullscreen) presenter.SetWindowSize(s.width, s.height);
  presenter.options().fieldOfViewScale = s.fieldOfView / 65.0f;
  hands.invertY = s.invertLook;
  hands.bindings = s.keys;
}

// The pace of the window: the game's frame-rate target, but never faster than the display
// shows frames (60 where it does not say), so a menu left open does not keep a core busy.
double FramePace(int target) {
  int refresh = 60;
  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
    refresh = mode.refresh_rate;
  const int fps = target > 0 ? std::min(target, refresh) : refresh;
  return 1.0 / fps;
}

}  // namespace

int PlayWindow(const std::filesystem::path& data, std::uint32_t seed, const WindowPlayOptions& play,
               std::string* whyNot) {
  if (!engine::WindowPresenter::DisplayAvailable()) return -1;
  engine::WindowOptions options;
  options.title = "Drovane";
  options.escapeButtons = EscapeButtons();
  // The stick, the look pad and the thumb buttons are for phones; the keyboard and mouse stand
  // in for them here. The grenade and kit buttons stay: they show how many are left.
  options.hiddenUi = {"ControllerCanvas/TouchControls/MoveControls",
                      "ControllerCanvas/TouchControls/ShootingControls/BtnFire",
                      "ControllerCanvas/TouchControls/ShootingControls/BtnAim",
                      "ControllerCanvas/TouchControls/ShootingControls/BtnReload"};
  options.screenMarkers = hud_markers::HudNavigationSystem::OnScreenMarkers;
  bool wantShot = false, toggleFullscreen = false;
  options.onKeyDown = [&](int scancode) {
    if (scancode == SDL_SCANCODE_F12) wantShot = true;
    if (scancode == SDL_SCANCODE_F11) toggleFullscreen = true;
  };

  engine::RuntimeOptions runtimeOptions;
  runtimeOptions.dataFolder = data;
  runtimeOptions.seed = seed;
  runtimeOptions.systemClock = true;
  engine::Runtime rt(runtimeOptions);
  if (HeldByAnotherCopy(rt, data)) return 1;
  DesktopSettings settings = ReadDesktopSettings();
  options.width = settings.width;
  options.height = settings.height;
  options.fullscreen = settings.fullscreen;
  engine::WindowPresenter presenter(options);
  if (!presenter.Open(whyNot)) return -1;
  content::RegisterContent(rt);
  rt.app().urlOpener = OpenWithDesktop;
  // A person at the window closes full-screen ads with their close button; the autopilot lets
  // them run out as a headless run does.
  mobile_ads::MobileAds::Get().viewerCloses = !play.autopilot;
  // Declared after the runtime, so the device stops before the mixer it reads goes.
  engine::AudioOutput sound;
  std::string noSound;
  if (sound.Open(rt, &noSound))
    std::printf("sound on %s\n", sound.driver().c_str());
  else
    std::printf("no sound: %s\n", noSound.c_str());
  std::shared_ptr<Autopilot> pilot;
  if (play.autopilot) {
    Autopilot::Options pilotOptions;
    // A picture run stays on the results, so a late --at still finds them.
    pilotOptions.leaveAfterResults = play.screenshot.empty();
    pilot = std::make_shared<Autopilot>(pilotOptions);
    rt.input().AddDriver(pilot);
  } else {
    rt.input().AddDriver(presenter.inputDriver());
  }
  Apply(settings, presenter, *presenter.inputDriver(), true);
  std::printf("drovane (window), data folder %s, seed %u%s\n", data.c_str(), seed,
              play.autopilot ? ", the autopilot plays" : "");
  std::printf(
      "  WASD move, mouse look, left fire, right aim, R reload, Space jump, C crouch, Shift run,"
      " Esc back or pause, Tab frees the cursor, F11 fullscreen, F12 screenshot\n");

  engine::SceneManager::LoadScene(content::kBootScene);
  std::string lastScene;
  std::size_t printed = 0;
  using Clock = std::chrono::steady_clock;
  const Clock::time_point began = Clock::now();
  double busySeconds = 0.0;
  long frames = 0;
  int exitCode = 0;
  bool done = false;
  while (!done && presenter.PumpEvents() && !rt.quitRequested()) {
    const Clock::time_point start = Clock::now();
    rt.Step();
    const bool shotDue =
        !play.screenshot.empty() && std::chrono::duration<double>(start - began).count() >= play.at;
    const bool capture = wantShot || shotDue;
    presenter.SetCaptureFrames(capture);
    presenter.Present(rt);
    if (capture) {
      const std::filesystem::path file =
          shotDue ? play.screenshot : engine::NextScreenshotName(data);
      std::string why;
      if (engine::SavePng(file, presenter.lastFrame(), presenter.width(), presenter.height(),
                          &why)) {
        std::printf("screenshot %s (%dx%d)\n", file.c_str(), presenter.width(), presenter.height());
      } else {
        std::fprintf(stderr, "drovane: screenshot not saved: %s\n", why.c_str());
        if (shotDue) exitCode = 1;
      }
      presenter.SetCaptureFrames(false);
      wantShot = false;
      done = shotDue;
    }
    if (toggleFullscreen) {
      toggleFullscreen = false;
      engine::PlayerPrefs::SetInt(prefs_keys::desktopFullscreen, settings.fullscreen ? 0 : 1);
    }
    // The settings screen writes the store; what changed reaches the window here.
    if (frames % 15 == 0) {
      const DesktopSettings now = ReadDesktopSettings();
      if (!(now == settings)) Apply(now, presenter, *presenter.inputDriver(), false);
      settings = now;
    }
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
    const auto spent = Clock::now() - start;
    busySeconds += std::chrono::duration<double>(spent).count();
    ++frames;
    const auto frame = std::chrono::duration<double>(FramePace(rt.app().targetFrameRate));
    if (spent < frame) std::this_thread::sleep_for(frame - spent);
  }
  const double wall = std::chrono::duration<double>(Clock::now() - began).count();
  std::printf("window closed after %ld frames: %.1f fps, %.2f ms of work a frame\n",
              presenter.framesPresented(), frames / std::max(wall, 1e-9),
              frames ? 1000.0 * busySeconds / frames : 0.0);
  return exitCode;
}

}  // namespace drovane

#else

namespace drovane {

int PlayWindow(const std::filesystem::path&, std::uint32_t, const WindowPlayOptions&,
               std::string*) {
  return -1;
}

}  // namespace drovane

#endif
