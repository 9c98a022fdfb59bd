/*
 * Lists the built-in levels and checks level files for places that cannot be walked to.
 * CheckLevels reads a file and hands it to CheckLevel, which builds the solids in a headless
 * runtime and takes the level one section at a time: the base, then each layout. For each section
 * it bakes a navigation mesh, snaps the start onto it and asks for a path to every target. The
 * mesh belongs to the section just activated, so switching, baking and querying must keep that
 * order. Tables go to stdout and failures to stderr.
 */
#include "apps/drovane/LevelTools.h"

#include <cmath>
#include <cstdio>

#include "content/levels/LevelFile.h"
#include "engine/Engine.h"
#include "engine/nav/NavMesh.h"

namespace drovane {
namespace {

using engine::Vector3;

// How far a point may sit from the mesh and still count as on it: spawn points float half a
// metre up, and a volume's foot may be sunk into the floor by as much.
constexpr float kOnMesh = 1.0f;
// A complete path ends on the point's own polygon; this much slack covers its snapping.
constexpr float kArrival = 0.5f;

struct Target {
  std::string section, name, kind;
  Vector3 at;
};

// One start and the targets to be reached from it. The layout pointer leads into the LevelData,
// which must outlive the section; null means the base level with no layout's groups standing.
struct Section {
  std::string name;
  std::string startName;
  Vector3 start;
  const content::LevelLayout* layout = nullptr;  // its groups stand during the check
  std::vector<Target> targets;
};

// %g drops trailing zeros, so 1.5, 0 and -3 print as [1.5, 0, -3].
std::string Xyz(const Vector3& v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "[%g, %g, %g]", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return buf;
}

// What a player or a soldier must get to: the points (set dressing aside), the pickups, and the
// foot of every volume the player must walk into (an extraction, a pickup, an objective).
void AddTargets(Section& s, const std::vector<content::LevelPoint>& points,
                const std::vector<content::LevelPrefab>& prefabs,
                const std::vector<content::LevelVolume>& volumes) {
  // The start is left out because it is the origin of the paths and is checked on its own.
  for (const content::LevelPoint& p : points)
    if (p.kind != "effect" && p.name != s.startName)
      s.targets.push_back({s.name, p.name, p.kind, p.at});
  for (const content::LevelPrefab& p : prefabs)
    if (content::LevelPrefabIsPickup(p.prefab))
      s.targets.push_back({s.name, p.name, "pickup", p.at});
  // A volume's position is taken as its centre, so the foot lies half the height lower: centre 1.5
  // with height 3 gives 0. One with several of these tags is still added once.
  for (const content::LevelVolume& v : volumes)
    if (v.HasTag("extraction") || v.HasTag("pickup") || v.HasTag("objective"))
      s.targets.push_back({s.name, v.name, "volume", v.at - Vector3(0, v.size.y * 0.5f, 0)});
}

// The base comes first, with its start looked up by name. A layout brings its own start position,
// and only its own points, prefabs, volumes and spawners are checked with it.
std::vector<Section> SectionsOf(const content::LevelData& level) {
  std::vector<Section> sections;
  Section base{level.name, level.start, level.At(level.start), nullptr, {}};
  AddTargets(base, level.points, level.prefabs, level.volumes);
  sections.push_back(std::move(base));
  for (const content::LevelLayout& l : level.layouts) {
    Section s{l.name, "PlayerStart", l.playerStart, &l, {}};
    for (const content::LevelSpawner& sp : l.spawners)
      s.targets.push_back({l.name, sp.name, "spawner", sp.at});
    AddTargets(s, l.points, l.prefabs, l.volumes);
    sections.push_back(std::move(s));
  }
  return sections;
}

// Needs a baked mesh. On success hit.position is the point on the mesh, which path queries use in
// place of the raw one.
bool Snap(const Vector3& p, engine::NavMeshHit& hit) {
  return engine::NavMesh::SamplePosition(p, hit, kOnMesh) && hit.hit;
}

// Returns the failures of one level, printing its table.
int CheckLevel(const content::LevelData& level) {
  engine::RuntimeOptions options;
  engine::Runtime rt(options);
  std::vector<std::pair<const content::LevelLayout*, engine::GameObject*>> groups;
  rt.RegisterScene("LevelCheck", [&](engine::Scene&) {
    content::BuildSolids(level.solids, engine::GameObject::Create("Level")->transform());
    for (const content::LevelLayout& l : level.layouts) {
      engine::GameObject* root = engine::GameObject::Create(l.name);
      for (const content::LevelGroup& g : l.groups)
        content::BuildSolids(g.solids, root->transform());
      // Layouts may overlap in space, so all begin switched off and the loop below raises one at a
      // time.
      root->SetActive(false);
      groups.push_back({&l, root});
    }
  });
  // Loading the scene runs the builder above, which fills groups; the loop below relies on that.
  engine::SceneManager::LoadScene("LevelCheck");
  rt.Step();

  int failures = 0;
  std::printf("%s (%s)\n", level.file.c_str(), level.name.c_str());
  std::printf("  %-20s %-18s %-12s %-22s %-8s %s\n", "section", "point", "kind", "at", "on mesh",
              "reachable");
  for (const Section& s : SectionsOf(level)) {
    // Compares addresses, which works because both lists point at the elements of level.layouts.
    // For the base section the pointer is null and matches none, so every layout goes down.
    for (auto& [layout, root] : groups)
      root->SetActive(layout == s.layout);
    // Lets the switch take effect before the mesh is baked from what stands.
    rt.Step();
    if (!engine::NavMesh::Bake()) {
      std::fprintf(stderr, "%s: %s: nothing walkable to bake a navigation mesh from\n",
                   level.file.c_str(), s.name.c_str());
      // Without a mesh no target can be judged, so the section counts as one failure however many
      // it has.
      ++failures;
      continue;
    }
    engine::NavMeshHit start;
    const bool startOn = Snap(s.start, start);
    std::printf("  %-20s %-18s %-12s %-22s %-8s %s\n", s.name.c_str(), s.startName.c_str(), "start",
                Xyz(s.start).c_str(), startOn ? "yes" : "NO", "-");
    if (!startOn) {
      std::fprintf(stderr, "%s: %s: the start %s at %s is not on the navigation mesh\n",
                   level.file.c_str(), s.name.c_str(), s.startName.c_str(), Xyz(s.start).c_str());
      ++failures;
      // With no origin on the mesh there are no paths to ask for, so the targets are skipped and
      // only the start is counted.
      continue;
    }
    for (const Target& t : s.targets) {
      engine::NavMeshHit hit;
      const bool on = Snap(t.at, hit);
      bool reached = false;
      if (on) {
        engine::NavMeshPath path;
        // The test for corners must come before back(), which is undefined on an empty list. The
        // last corner must also lie close to the target: 0.3 away passes, 0.8 does not.
        reached = engine::NavMesh::CalculatePath(start.position, hit.position, path) &&
                  path.status == engine::NavMeshPathStatus::PathComplete && !path.corners.empty() &&
                  engine::Vec3::Distance(path.corners.back(), hit.position) <= kArrival;
      }
      std::printf("  %-20s %-18s %-12s %-22s %-8s %s\n", s.name.c_str(), t.name.c_str(),
                  t.kind.c_str(), Xyz(t.at).c_str(), on ? "yes" : "NO",
                  !on       ? "-"
                  : reached ? "yes"
                            : "NO");
      // A target counts once; being off the mesh is the reason given, since no path was then
      // tried.
      if (!on || !reached) {
        std::fprintf(
            stderr, "%s: %s: %s '%s' at %s is %s\n", level.file.c_str(), s.name.c_str(),
            t.kind.c_str(), t.name.c_str(), Xyz(t.at).c_str(),
            !on ? "not on the navigation mesh" : ("not reachable from " + s.startName).c_str());
        ++failures;
      }
    }
  }
  return failures;
}

}  // namespace

int ListLevels() {
  std::printf("%-36s %-16s %8s %7s %8s\n", "file", "scene", "geometry", "points", "layouts");
  int refused = 0;
  for (const std::string& file : content::GameLevelFiles()) {
    // Cuts the folder and a five-character ending; the 6 is that ending plus the slash.
    // "levels/dock.json" has 16 characters with the slash at 6, so 4 are taken from position 7:
    // "dock". Without a slash npos wraps round and the sum still comes out right.
    const std::string id = file.substr(file.rfind('/') + 1, file.size() - file.rfind('/') - 6);
    const content::LevelData* level = content::GameLevel(id);
    if (!level) {
      std::printf("%-36s refused (see the log)\n", file.c_str());
      // A refused level does not stop the list, but it makes the exit code 1.
      ++refused;
      continue;
    }
    std::printf("%-36s %-16s %8zu %7zu %8zu\n", file.c_str(), level->name.c_str(),
                level->solids.size(), level->points.size(), level->layouts.size());
  }
  return refused ? 1 : 0;
}

// Counts files, not failures: a file with three bad points adds one. An empty list checks nothing
// and returns 0.
int CheckLevels(const std::vector<std::string>& files) {
  int failed = 0;
  for (const std::string& file : files) {
    // Held for the whole check, because the sections point into the level it owns.
    content::LevelLoad load = content::ReadLevelFile(file);
    if (!load.level) {
      std::fprintf(stderr, "%s\n", load.error.c_str());
      ++failed;
      continue;
    }
    if (CheckLevel(*load.level) > 0) ++failed;
  }
  std::printf("%zu level(s) checked, %d failed\n", files.size(), failed);
  return failed ? 1 : 0;
}

}  // namespace drovane
