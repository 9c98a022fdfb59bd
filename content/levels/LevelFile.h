#pragma once
// A level as data: the positional part of a scene (geometry, lights, points by kind, mission
// layouts with their spawners, trigger volumes and prefab instances), read from JSON in
// content/levels/. The scene builders keep the wiring that is code and read the file for every
// position. A file is parsed and checked whole before anything is built, so a bad file is
// refused with one message and never leaves half a scene behind.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Color.h"
#include "engine/render/Light.h"

namespace content {

// Static geometry. Floors, walls and boxes are solid (physics, navigation and the presenter);
// a ramp is a box turned by `rotation`; a ladder is a climbing volume up a face.
struct LevelSolid {
  enum class Kind { Floor, Wall, Box, Ramp, Ladder };
  Kind kind = Kind::Box;
  std::string name;
  engine::Vector3 at{0, 0, 0};    // box and ramp: the centre; floor: the top's centre
  engine::Vector3 size{1, 1, 1};  // floor: x and z only
  engine::Vector3 rotation{0, 0, 0};
  engine::Vector3 from{0, 0, 0}, to{0, 0, 0};  // wall, on the ground
  float height = 0.0f, thickness = 0.0f;       // wall
  engine::Vector3 bottom{0, 0, 0};             // ladder: the climber's line at the foot
  engine::Vector3 forward{0, 0, 1};            // ladder: towards the face
  std::string surface;                         // the impact tag ("wood", "metal", ...)
  std::optional<engine::Color> color;
};

struct LevelLight {
  std::string name;
  engine::LightType type = engine::LightType::Point;
  engine::Vector3 at{0, 0, 0};
  engine::Vector3 rotation{0, 0, 0};
  engine::Color color = engine::Color::white;
  float intensity = 1.0f;
  float range = 10.0f;
};

// A named position of a kind the game knows (see LevelPointKinds()).
struct LevelPoint {
  std::string name;
  std::string kind;
  engine::Vector3 at{0, 0, 0};
  engine::Vector3 rotation{0, 0, 0};  // Euler degrees, where the point faces a way
};

// A trigger volume; its marker is what shows where it is (a flare, a case).
struct LevelVolume {
  std::string name;
  engine::Vector3 at{0, 0, 0};
  engine::Vector3 size{1, 1, 1};
  std::vector<std::string> tags;
  struct Marker {
    std::string name = "Flare";
    engine::Vector3 at{0, 0, 0}, size{1, 1, 1};
    engine::Color color = engine::Color::gray;
  };
  std::optional<Marker> marker;
  bool HasTag(const std::string& tag) const;
};

// One named setting of a prefab instance, of the type the prefab declares.
struct LevelSetting {
  std::string name;
  bool flag = false;
  float number = 0.0f;
  std::string text;
};

struct LevelPrefab {
  std::string prefab;  // a name from LevelPrefabNames()
  std::string name;
  engine::Vector3 at{0, 0, 0};
  engine::Vector3 rotation{0, 0, 0};
  std::vector<LevelSetting> settings;  // every declared setting, defaults filled in
  bool Flag(const std::string& setting) const;
  float Number(const std::string& setting) const;
};

// A soldier of a laid-out mission, made by an EnemySpawner where it stands.
struct LevelSpawner {
  std::string name;
  std::string kind;    // pistol, shotgun, assault, rifle, random
  std::string holder;  // empty: the layout's squad container; else a named holder
  std::string squad;   // soldiers of one squad name fight as one
  engine::Vector3 at{0, 0, 0};
  float spawnTime = 0.0f;
  int afterKills = -1;  // -1 with the first wave, else a reinforcement after that many kills
  float health = 50.0f;
  bool patrol = false;
};

struct LevelGroup {
  std::string name;
  std::vector<LevelSolid> solids;
};

struct LevelLayout {
  std::string name;
  std::string kind = "grid";  // grid: the environment grid's missions; story: a story level's
  engine::Vector3 playerStart{0, 0, 0};
  float enemiesDelay = 0.0f;
  int enemies = 0;
  bool killBase = false;
  std::vector<LevelSpawner> spawners;
  std::vector<LevelGroup> groups;
  std::vector<LevelVolume> volumes;
  std::vector<LevelPrefab> prefabs;
  std::vector<LevelPoint> points;

  const LevelGroup* Group(const std::string& name) const;
  const LevelVolume* Volume(const std::string& name) const;
  const LevelPrefab* Prefab(const std::string& name) const;
  // The layout's own point; logs and answers the layout's player start when there is none.
  engine::Vector3 At(const std::string& name) const;
  std::vector<const LevelPoint*> PointsOf(const std::string& kind) const;
  std::vector<const LevelSpawner*> SpawnersIn(const std::string& holder) const;
  // The squad names its spawners use, in the order they first appear.
  std::vector<std::string> Squads() const;
};

struct LevelData {
  std::string file;   // where it was read from, for messages
  std::string name;   // the scene it builds
  std::string start;  // the point the player starts from (reachability is checked from it)
  // The level this one builds on (a file's stem): its whole content comes first, and this
  // file adds to it.
  std::string extends;
  engine::Vector3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};
  std::vector<LevelSolid> solids;
  std::vector<LevelLight> lights;
  std::vector<LevelPoint> points;
  std::vector<LevelVolume> volumes;
  std::vector<LevelPrefab> prefabs;
  std::vector<LevelLayout> layouts;
  // The episode waves come in squads of up to `squadSize` from this mission on (-1: never).
  int squadsFromMission = -1;
  int squadSize = 3;

  const LevelPoint* Point(const std::string& name) const;
  // The point's position; logs and answers the origin when the file has no such point (the
  // game's own files are checked in ctest, so this is a builder's typo).
  engine::Vector3 At(const std::string& name) const;
  std::vector<const LevelPoint*> PointsOf(const std::string& kind) const;
  const LevelLayout* Layout(const std::string& name) const;
  const LevelPrefab* Prefab(const std::string& name) const;
};

// Either the level or why it was refused: "FILE: $.json.path: what was expected".
struct LevelLoad {
  std::optional<LevelData> level;
  std::string error;
};

// `base` finds the level a file extends by its stem; without one, the game's own levels.
using LevelBase = std::function<LevelLoad(const std::string& id)>;
LevelLoad ParseLevel(const std::string& file, const std::string& text,
                     const LevelBase& base = nullptr);
// A file that extends another finds it beside itself.
LevelLoad ReadLevelFile(const std::filesystem::path& path);

// The game's own levels, embedded in the program at build time so that an installed or moved
// binary needs no data beside it. `id` is the file's stem ("env1"). Parsed once; a refused file
// logs its message and answers null, and its scene builds empty.
const LevelData* GameLevel(const std::string& id);
// The embedded files' repository paths (content/levels/NAME.json), in name order.
std::vector<std::string> GameLevelFiles();

// The point kinds a file may use, and the prefabs (with their settings) it may place.
const std::vector<std::string>& LevelPointKinds();
std::vector<std::string> LevelPrefabNames();
// Whether the prefab is something the player walks to (checked for reachability).
bool LevelPrefabIsPickup(const std::string& prefab);

// Building: the same objects, names and order as a builder written by hand.
engine::GameObject* BuildSolid(const LevelSolid& solid, engine::Transform* parent);
void BuildSolids(const std::vector<LevelSolid>& solids, engine::Transform* parent);
void BuildLights(const std::vector<LevelLight>& lights, engine::Transform* parent);
engine::GameObject* BuildVolume(const LevelVolume& volume, engine::Transform* parent);
engine::GameObject* BuildPrefab(const LevelPrefab& prefab, engine::Transform* parent);
void BuildPrefabs(const std::vector<LevelPrefab>& prefabs, engine::Transform* parent);

}  // namespace content
