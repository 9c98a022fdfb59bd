// The drovane command. Until the game's scenes exist, `play` runs a short headless demo of the
// engine: a scene with a few objects, routines and delayed calls, and the settings store.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Engine.h"

namespace {

std::filesystem::path DefaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "drovane";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local/share/drovane";
  return std::filesystem::temp_directory_path() / "drovane";
}

// A patrol that walks between two posts and reports each arrival.
class DemoWalker : public engine::Behaviour {
  ENGINE_COMPONENT(DemoWalker, engine::Behaviour)

 public:
  float speed = 2.0f;
  engine::Vector3 target{10, 0, 0};
  int arrivals = 0;

  static void DeclareOperations(engine::OperationBuilder<DemoWalker>& ops) {
    ops.Add("Announce", &DemoWalker::Announce);
  }

  void Start() override { StartCoroutine(Patrol()); }

  engine::Routine Patrol() {
    for (;;) {
      co_await engine::WaitUntil{
          [this] { return engine::Vec3::Distance(transform()->position(), target) < 0.01f; }};
      ++arrivals;
      std::printf("  t=%5.2fs  %s reached (%.0f, %.0f, %.0f)\n", engine::Time::time(),
                  name().c_str(), target.x, target.y, target.z);
      target = -target;
      co_await engine::WaitForSeconds{0.5f};
    }
  }

  void Update() override {
    transform()->SetPosition(engine::Vec3::MoveTowards(transform()->position(), target,
                                                       speed * engine::Time::deltaTime()));
  }

  void Announce() {
    std::printf("  t=%5.2fs  %s: delayed call by name\n", engine::Time::time(), name().c_str());
  }
};

int RunDemo(const std::filesystem::path& data, std::uint32_t seed) {
  engine::RuntimeOptions options;
  options.dataFolder = data;
  options.seed = seed;
  engine::Runtime rt(options);
  std::printf("drovane engine demo (data folder %s)\n", data.c_str());

  rt.RegisterScene("Demo", [](engine::Scene&) {
    for (int i = 0; i < 2; ++i) {
      auto* go = engine::GameObject::Create("Walker" + std::to_string(i + 1));
      auto* w = go->AddComponent<DemoWalker>();
      w->speed = 4.0f + static_cast<float>(engine::Random::Range(0, 4));
      go->transform()->SetPosition({0, 0, static_cast<float>(i) * 3});
    }
  });
  engine::SceneManager::LoadScene("Demo");
  rt.Step();
  std::printf("scene loaded: %s\n", engine::SceneManager::GetActiveScene()->name.c_str());

  int launches = engine::PlayerPrefs::GetInt("DemoLaunches", 0) + 1;
  engine::PlayerPrefs::SetInt("DemoLaunches", launches);
  engine::GameObject::Find("Walker1")->GetComponent<DemoWalker>()->Invoke("Announce", 1.0f);

  while (rt.time().time < 8.0)
    rt.Step();
  for (auto* w : engine::Object::FindObjectsOfType<DemoWalker>())
    std::printf("%s: %d arrivals\n", w->name().c_str(), w->arrivals);
  std::printf("launches recorded in the store: %d\n", launches);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Drovane: a first-person military shooter"};
  std::string data = DefaultDataFolder().string();
  std::uint32_t seed = 1;
  app.add_option("--data", data, "Folder of the settings store and event logs");
  app.add_option("--seed", seed, "Seed of the random generator");
  auto* play = app.add_subcommand("play", "Play the game (headless: a short demo)");
  app.require_subcommand(0, 1);
  CLI11_PARSE(app, argc, argv);
  (void)play;
  return RunDemo(data, seed);
}
