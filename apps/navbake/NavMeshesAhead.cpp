// Bakes the levels' navigation meshes when the game is built, so that loading a level finds its
// mesh made instead of spending tens of milliseconds in the voxel bake. It loads every level as
// the game does (the same level code, the same bake) and writes a source file that hands the
// tiles, keyed by the fingerprint of their input, to navbake::AddPrebaked when the program
// starts. A level whose geometry differs at run time (a mission that places more, a later edit
// without a rebuild) misses and is baked at load as before.
//   drovane_navbake OUT.cpp
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/nav/NavigationService.h"
#include "game/profile/MMDataPersistenceHolderScript.h"

using namespace engine;

namespace {

using Tiles = std::map<std::uint64_t, std::vector<unsigned char>>;

std::filesystem::path Folder() {
  return std::filesystem::temp_directory_path() /
         ("drovane-navbake-" + std::to_string(static_cast<long>(getpid())));
}

void Keep(Runtime& rt, Tiles& tiles) {
  auto& nav = rt.Service<NavigationService>();
  if (nav.isBaked() && !nav.madeAhead() && !nav.bakedTile().empty())
    tiles.emplace(nav.fingerprint(), nav.bakedTile());
}

// A level as the menus reach it (the menu's holder alive, a mission chosen), or, with no
// mission, loaded alone as tests and tools load it.
void Bake(const char* scene, int mission, Tiles& tiles) {
  RuntimeOptions options;
  options.dataFolder = Folder();
  std::filesystem::remove_all(options.dataFolder);
  std::filesystem::create_directories(options.dataFolder);
  {
    Runtime rt(options);
    content::RegisterContent(rt);
    if (mission >= 0) {
      SceneManager::LoadScene(content::kMainMenuScene);
      rt.Step();
      if (MMDataPersistenceHolderScript* holder = MMDataPersistenceHolderScript::Instance.get())
        holder->selectedMission = mission;
    }
    SceneManager::LoadScene(scene);
    rt.Step();
    Keep(rt, tiles);
  }
  std::filesystem::remove_all(options.dataFolder);
}

bool Write(const Tiles& tiles, const std::string& path) {
  std::string text =
      "// Made by drovane_navbake when the game was built; not edited by hand.\n"
      "#include \"engine/nav/NavMeshBake.h\"\n\nnamespace {\n";
  int n = 0;
  for (const auto& [fingerprint, tile] : tiles) {
    text += "alignas(16) const unsigned char kTile" + std::to_string(n++) + "[] = {";
    for (std::size_t i = 0; i < tile.size(); ++i) {
      if (i % 24 == 0) text += "\n";
      text += std::to_string(static_cast<unsigned>(tile[i])) + ",";
    }
    text += "\n};\n";
  }
  text += "const bool kAdded = [] {\n";
  n = 0;
  for (const auto& [fingerprint, tile] : tiles) {
    char key[32];
    std::snprintf(key, sizeof key, "0x%016llxull", static_cast<unsigned long long>(fingerprint));
    const std::string name = "kTile" + std::to_string(n++);
    text += "  engine::navbake::AddPrebaked(" + std::string(key) + ", " + name + ", sizeof " +
            name + ");\n";
  }
  text += "  return true;\n}();\n}  // namespace\n";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.cpp\n", argv[0]);
    return 2;
  }
  Log::SetMinimumLevel(LogLevel::Error);
  Tiles tiles;
  for (const char* scene : content::kGameplayScenes) {
    Bake(scene, -1, tiles);
    Bake(scene, 0, tiles);
  }
  for (const char* scene : content::kBattlegroundScenes)
    Bake(scene, -1, tiles);
  Bake(content::kArenaScene, -1, tiles);
  if (!Write(tiles, argv[1])) {
    std::fprintf(stderr, "drovane_navbake: cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("drovane_navbake: %zu level meshes made ahead\n", tiles.size());
  return 0;
}
