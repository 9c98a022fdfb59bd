// The drovane command. Headless, `play` walks the real scenes as a player would: boot, the
// privacy notice, the main menu, into the first mission, a short walk with the touch controls,
// and back out, printing what happens. (A window mode and the autopilot come later.)
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAutomation.h"
#include "game/player/playercontroller.h"
#include "game/profile/PrefsKeys.h"
#include "game/session/GP_UIManagerScript.h"
#include "game/session/GameManagerScript.h"

namespace {

std::filesystem::path DefaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "drovane";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local/share/drovane";
  return std::filesystem::temp_directory_path() / "drovane";
}

class Tour {
 public:
  explicit Tour(engine::Runtime& rt) : rt_(rt) {}

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      rt_.Step();
      ReportScene();
    }
  }
  bool Until(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  bool Click(const std::string& path) {
    std::string why;
    if (engine::UIAutomation::Click(path, &why)) {
      Say("tap " + path);
      return true;
    }
    Say("cannot tap " + path + ": " + why);
    return false;
  }
  void Say(const std::string& line) {
    std::printf("[%7.2fs] %s\n", static_cast<double>(engine::Time::realtimeSinceStartup()),
                line.c_str());
  }

 private:
  void ReportScene() {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    std::string name = s ? s->name : "";
    if (name != lastScene_) {
      Say("scene " + name);
      lastScene_ = name;
    }
  }
  engine::Runtime& rt_;
  std::string lastScene_;
};

int Play(const std::filesystem::path& data, std::uint32_t seed) {
  namespace k = prefs_keys;
  engine::RuntimeOptions options;
  options.dataFolder = data;
  options.seed = seed;
  engine::Runtime rt(options);
  content::RegisterContent(rt);
  std::printf("drovane (headless), data folder %s, seed %u\n", data.c_str(), seed);

  Tour tour(rt);
  engine::SceneManager::LoadScene(content::kBootScene);
  tour.Frames(3);
  tour.Say("launch number " + std::to_string(engine::PlayerPrefs::GetInt(k::SessionCount)));
  auto inScene = [](const char* name) {
    return [name] {
      engine::Scene* s = engine::SceneManager::GetActiveScene();
      return s && s->name == name;
    };
  };
  if (!inScene(content::kMainMenuScene)()) {
    tour.Until([] { return engine::UIAutomation::CanClick("SplashCanvas/PrivacyPanel/Accept"); },
               600);
    tour.Click("SplashCanvas/PrivacyPanel/Accept");
  }
  if (!tour.Until(inScene(content::kMainMenuScene), 600)) return 1;
  tour.Frames(5);
  tour.Say("player " + engine::PlayerPrefs::GetString(k::PlayerName) + ", coins " +
           std::to_string(engine::PlayerPrefs::GetInt(k::haveCoins)));

  for (const char* path : {"MenuCanvas/TopBar/Map", "MenuCanvas/Map/Campaign",
                           "MenuCanvas/Map/Play", "MenuCanvas/MissionSelection/Play"})
    if (!tour.Click(path)) return 1;
  if (!tour.Until(inScene(content::kGameplayScenes[0]), 600)) return 1;
  engine::SceneManager::LoadScene(content::kControllerScene, engine::LoadSceneMode::Additive);
  tour.Frames(10);

  GameManagerScript* session = GameManagerScript::Instance.get();
  if (!session || !session->player) {
    tour.Say("the mission has no player");
    return 1;
  }
  auto* pc = session->player->GetComponent<playercontroller>();
  auto where = [&] {
    engine::Vector3 p = session->player->transform()->position();
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return std::string(buf);
  };
  tour.Say("mission " + session->missionCounter->text + ": " +
           std::to_string(session->totalInLevelEnemy) + " enemies to clear; player at " + where() +
           ", health " + std::to_string(static_cast<int>(pc->hitpoints)));

  // Walk forward for two seconds the way the touch stick would.
  rt.input().SetAxis(engine::InputNames::Vertical, 1.0f);
  tour.Frames(120);
  rt.input().SetAxis(engine::InputNames::Vertical, 0.0f);
  tour.Frames(2);
  tour.Say("walked to " + where());

  session->DoPlayerDie();
  tour.Say("the player steps into a kill zone");
  tour.Frames(240);
  if (auto* ui = GP_UIManagerScript::Instance.get())
    tour.Say("in-game screen shown: " + std::to_string(ui->lastTriggeredScreen) +
             (ui->lastTriggeredScreen == 2 ? " (mission failed)" : ""));
  tour.Say("back out to the menu");
  engine::SceneManager::LoadScene(content::kMainMenuScene);
  tour.Frames(5);
  tour.Say("profile: kills " + std::to_string(engine::PlayerPrefs::GetInt(k::PlayerKills)) +
           ", coins " + std::to_string(engine::PlayerPrefs::GetInt(k::haveCoins)) +
           ", episode 1 progress " + std::to_string(engine::PlayerPrefs::GetInt(k::Episode(0))));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Drovane: a first-person military shooter"};
  std::string data = DefaultDataFolder().string();
  std::uint32_t seed = 1;
  app.add_option("--data", data, "Folder of the settings store and event logs");
  app.add_option("--seed", seed, "Seed of the random generator");
  app.add_subcommand("play", "Play the game (headless: a guided tour of the real scenes)");
  app.require_subcommand(0, 1);
  CLI11_PARSE(app, argc, argv);
  return Play(data, seed);
}
