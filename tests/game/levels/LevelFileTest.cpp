// The level file: what a broken file is refused with, and what a sound one builds.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "content/levels/LevelFile.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/LadderTrigger.h"
#include "tests/support/EngineTest.h"

namespace {

using nlohmann::json;

// Small, sound, and using every part of the format.
json Sound() {
  // The order of the entries matters to the tests below, which damage them by index: geometry[1]
  // is WallN, geometry[2] is Crate and points[1] is Spawn1. Each call parses a new document, so a
  // change made by one case cannot reach the next.
  return json::parse(R"({
    "name": "Yard", "start": "Start",
    "bounds": {"min": [-20, -1, -20], "max": [20, 10, 20]},
    "geometry": [
      {"kind": "floor", "name": "Ground", "at": [0, 0, 0], "size": [30, 30]},
      {"kind": "wall", "name": "WallN", "from": [-15, 0, 15], "to": [15, 0, 15], "height": 3,
       "thickness": 0.5, "surface": "concrete", "color": [0.2, 0.2, 0.2]},
      {"kind": "box", "name": "Crate", "at": [2, 0.5, 2], "size": [1, 1, 1], "surface": "wood"},
      {"kind": "ramp", "name": "Ramp", "at": [-5, 0.5, 0], "size": [2, 0.2, 4], "rotation": [-15, 0, 0]},
      {"kind": "ladder", "name": "Ladder", "at": [5, 2, 5], "size": [1, 4, 1], "bottom": [5, 0, 4.6]}
    ],
    "lights": [{"name": "Sun", "type": "directional", "at": [0, 9, 0], "rotation": [50, 0, 0]}],
    "points": [
      {"name": "Start", "kind": "player", "at": [0, 0.1, -10]},
      {"name": "Spawn1", "kind": "enemy", "at": [0, 0.5, 10]}
    ],
    "prefabs": [{"prefab": "Supply", "name": "Kit", "at": [3, 0, 3], "settings": {"grenade": false}}],
    "layouts": [{
      "name": "Hold", "player_start": [0, 0.1, -12], "enemies_delay": 2,
      "spawners": [{"name": "Guard", "kind": "rifle", "at": [4, 0.5, 8], "after_kills": 1, "squad": "A"}],
      "volumes": [{"name": "Exit", "at": [0, 1, 12], "size": [2, 2, 2], "tags": ["extraction"]}]
    }]
  })");
}

// Follows one value from each part of the format into the parsed level: the solids, a point looked
// up by name, a prefab's setting, and a layout with its spawner and volume.
TEST(LevelFile, ASoundFileReadsEveryPart) {
  content::LevelLoad load = content::ParseLevel("yard.json", Sound().dump());
  ASSERT_TRUE(load.level) << load.error;
  const content::LevelData& l = *load.level;
  EXPECT_EQ(l.solids.size(), 5u);
  EXPECT_EQ(l.At("Spawn1"), engine::Vector3(0, 0.5f, 10));
  ASSERT_EQ(l.prefabs.size(), 1u);
  EXPECT_FALSE(l.prefabs[0].Flag("grenade"));
  const content::LevelLayout* hold = l.Layout("Hold");
  ASSERT_TRUE(hold);
  EXPECT_EQ(hold->enemies, 1);  // one spawner, no count given
  EXPECT_EQ(hold->spawners[0].afterKills, 1);
  EXPECT_EQ(hold->spawners[0].squad, "A");
  EXPECT_TRUE(hold->Volume("Exit")->HasTag("extraction"));
}

// Each broken file, and the start of the message it is refused with.
struct Broken {
  const char* what;
  // Changes a sound document in one place. Null means that the case uses text that is not JSON at
  // all.
  std::function<void(json&)> damage;
  // Compared as a prefix, so a case may stop before a long list of known names or the closing
  // values.
  const char* message;
};

// Every case breaks one thing in an otherwise sound file, so the message can come from that damage
// alone. A message gives the file, then the JSON path from $, then what was expected. Names must
// differ across geometry and points, and across the spawners and volumes of one layout.
TEST(LevelFile, ABrokenFileIsRefusedNamingTheFileThePathAndWhatWasExpected) {
  const std::vector<Broken> cases = {
      {"not JSON", nullptr, "yard.json: $: expected JSON"},
      {"missing field", [](json& j) { j["geometry"][2].erase("size"); },
       "yard.json: $.geometry[2].size: missing required field"},
      {"missing start", [](json& j) { j.erase("start"); },
       "yard.json: $.start: missing required field"},
      {"wrong type", [](json& j) { j["points"][1]["at"] = "north"; },
       "yard.json: $.points[1].at: expected [x, y, z], got a string"},
      {"short vector",
       [](json& j) {
         // A braced list of numbers becomes a JSON array, here with two entries where a vector
         // needs three.
         j["points"][1]["at"] = {1, 2};
       },
       "yard.json: $.points[1].at: expected [x, y, z], got an array of 2"},
      {"number as text", [](json& j) { j["geometry"][1]["height"] = "3"; },
       "yard.json: $.geometry[1].height: expected a number, got a string"},
      {"unknown prefab", [](json& j) { j["prefabs"][0]["prefab"] = "Turret"; },
       "yard.json: $.prefabs[0].prefab: unknown prefab 'Turret' (known: Supply,"},
      {"undeclared setting", [](json& j) { j["prefabs"][0]["settings"]["colour"] = 1; },
       "yard.json: $.prefabs[0].settings.colour: prefab 'Supply' declares no setting 'colour'"},
      {"setting of the wrong type", [](json& j) { j["prefabs"][0]["settings"]["grenade"] = "no"; },
       "yard.json: $.prefabs[0].settings.grenade: expected true or false, got a string"},
      {"point outside",
       [](json& j) {
         // The z of 25 lies past the upper bound of 20, while x and y are inside. One axis is
         // enough to refuse the point.
         j["points"][1]["at"] = {0, 0.5, 25};
       },
       "yard.json: $.points[1].at: expected a point inside the level [-20, -1, -20] to "
       "[20, 10, 20], got [0, 0.5, 25]"},
      {"spawner outside",
       [](json& j) {
         // Spawners inside a layout obey the same bounds as the level's points: x is -30 and the
         // lower bound is -20.
         j["layouts"][0]["spawners"][0]["at"] = {-30, 0, 0};
       },
       "yard.json: $.layouts[0].spawners[0].at: expected a point inside the level"},
      {"duplicate name", [](json& j) { j["points"][1]["name"] = "Crate"; },
       "yard.json: $.points[1].name: duplicate name 'Crate' (first at $.geometry[2].name)"},
      {"duplicate in a layout", [](json& j) { j["layouts"][0]["volumes"][0]["name"] = "Guard"; },
       "yard.json: $.layouts[0].volumes[0].name: duplicate name 'Guard' (first at "
       "$.layouts[0].spawners[0].name)"},
      {"unknown kind", [](json& j) { j["geometry"][0]["kind"] = "roof"; },
       "yard.json: $.geometry[0].kind: expected floor, wall, box, ramp or ladder, got 'roof'"},
      {"unknown point kind", [](json& j) { j["points"][1]["kind"] = "boss"; },
       "yard.json: $.points[1].kind: expected a point kind (player, enemy,"},
      {"unknown soldier", [](json& j) { j["layouts"][0]["spawners"][0]["kind"] = "tank"; },
       "yard.json: $.layouts[0].spawners[0].kind: expected pistol, shotgun, assault, rifle or "
       "random, got 'tank'"},
      {"start not a point", [](json& j) { j["start"] = "Nowhere"; },
       "yard.json: $.start: expected the name of a point, got 'Nowhere'"},
      {"bounds inside out",
       [](json& j) {
         // On x the minimum 30 is now above the maximum 20. The other two axes stay in order.
         j["bounds"]["min"] = {30, -1, -20};
       },
       "yard.json: $.bounds: expected min below max on every axis"},
      {"not a list", [](json& j) { j["layouts"] = json::object(); },
       "yard.json: $.layouts: expected an array, got an object"},
      {"list of numbers", [](json& j) { j["points"] = {1}; },
       "yard.json: $.points[0]: expected an object, got a number"},
      {"colour out of range",
       [](json& j) {
         j["geometry"][1]["color"] = {2, 0, 0};
       },
       "yard.json: $.geometry[1].color[0]: expected a colour channel from 0 to 1"},
      {"zero size",
       [](json& j) {
         // Height alone is zero, which shows that a size is checked on each axis and not as a
         // whole.
         j["geometry"][2]["size"] = {1, 0, 1};
       },
       "yard.json: $.geometry[2].size: expected a size above 0 on every axis"},
      {"extends what is not there", [](json& j) { j["extends"] = "nowhere"; },
       "yard.json: $.extends: expected a level to build on: no level 'nowhere' in this build"},
      {"a huge count", [](json& j) { j["layouts"][0]["spawners"][0]["after_kills"] = 1e12; },
       "yard.json: $.layouts[0].spawners[0].after_kills: expected a whole number, got a number"},
  };
  for (const Broken& c : cases) {
    // An object cut off after its first key. It is parsed as it stands when the case has no damage
    // function.
    std::string text = "{\"name\": ";
    if (c.damage) {
      json j = Sound();
      c.damage(j);
      text = j.dump();
    }
    content::LevelLoad load = content::ParseLevel("yard.json", text);
    EXPECT_FALSE(load.level) << c.what;
    // Searching backwards from position 0 can match at the very start or not at all, so a result
    // of 0 means that the error begins with the expected message. On failure the full error is
    // printed.
    EXPECT_EQ(load.error.rfind(c.message, 0), 0u) << c.what << "\n  got: " << load.error;
  }
}

TEST(LevelFile, AMissingFileIsRefusedByName) {
  content::LevelLoad load = content::ReadLevelFile("/nonexistent/yard.json");
  EXPECT_FALSE(load.level);
  // The whole message is compared. A file that cannot be opened is reported at the root path $, in
  // the same form as a parsing error.
  EXPECT_EQ(load.error, "/nonexistent/yard.json: $: expected a readable file");
}

// Building needs a running engine with scenes, which the parsing tests above do without.
class LevelBuild : public enginetest::EngineTest {};

TEST_F(LevelBuild, TheGeometryStandsWithItsSurfacesAndTheLadderClimbs) {
  content::LevelLoad load = content::ParseLevel("yard.json", Sound().dump());
  ASSERT_TRUE(load.level) << load.error;
  // The scene's content is built when LoadScene runs this function. It captures load by reference,
  // so load has to stay alive until then.
  rt().RegisterScene("Yard", [&](engine::Scene&) {
    // Solids go under a Level object, hence the paths such as Level/Crate. Lights and prefabs are
    // given no parent and are found by their bare names, Sun and Kit.
    content::BuildSolids(load.level->solids, engine::GameObject::Create("Level")->transform());
    content::BuildLights(load.level->lights, nullptr);
    content::BuildPrefabs(load.level->prefabs, nullptr);
  });
  LoadScene("Yard");
  engine::GameObject* crate = engine::GameObject::Find("Level/Crate");
  ASSERT_TRUE(crate);
  // The surface from the file ends up as the object's tag.
  EXPECT_EQ(crate->tag, "wood");
  EXPECT_EQ(engine::GameObject::Find("Level/WallN")->tag, "concrete");
  auto* ramp = engine::GameObject::Find("Level/Ramp");
  // The file turns the ramp by -15 degrees about x, which tips its up axis by 15. The angle
  // between two directions carries no sign.
  EXPECT_NEAR(engine::Vec3::Angle(ramp->transform()->up(), engine::Vec3::up), 15.0f, 0.1f);
  auto* ladder = engine::GameObject::Find("Level/Ladder");
  ASSERT_TRUE(ladder->GetComponent<LadderTrigger>());
  EXPECT_TRUE(ladder->GetComponent<engine::BoxCollider>()->isTrigger);
  EXPECT_TRUE(engine::GameObject::Find("Sun"));
  EXPECT_TRUE(engine::GameObject::Find("Kit"));
}

// A level built on another holds the other's content first, and may not reuse its names.
TEST(LevelFile, ALevelBuiltOnAnotherAddsToItsContent) {
  json j = Sound();
  j["extends"] = "base";
  // The base starts as a copy of the same yard, so every name in it would clash. The geometry gets
  // a prefix, the points are replaced, and the other named parts are removed.
  json base = Sound();
  base["name"] = "Base";
  for (auto& g : base["geometry"])
    g["name"] = "Base" + g["name"].get<std::string>();
  // The outer braces make a list with one entry, and the inner pairs make that entry an object.
  base["points"] = {{{"name", "BaseStart"}, {"kind", "player"}, {"at", {0, 0.1, 0}}}};
  // The start must name a point of the base's own, and the old Start has just been replaced.
  base["start"] = "BaseStart";
  base.erase("prefabs");
  base.erase("layouts");
  base.erase("lights");
  // The parser asks this function for the level named in extends. An id it does not know gets an
  // empty load, which holds no level.
  auto find = [&](const std::string& id) {
    return id == "base" ? content::ParseLevel("base.json", base.dump()) : content::LevelLoad{};
  };
  content::LevelLoad load = content::ParseLevel("yard.json", j.dump(), find);
  ASSERT_TRUE(load.level) << load.error;
  EXPECT_EQ(load.level->extends, "base");
  // Five solids from the base and five of its own. The base's come first, so the front one is
  // BaseGround.
  ASSERT_EQ(load.level->solids.size(), 10u);
  EXPECT_EQ(load.level->solids.front().name, "BaseGround");
  EXPECT_TRUE(load.level->Point("BaseStart"));

  // Renames Spawn1 to a name the base already uses. The error then points to the base's file and
  // section as the first place, instead of a path in yard.json.
  j["points"][1]["name"] = "BaseStart";
  load = content::ParseLevel("yard.json", j.dump(), find);
  EXPECT_EQ(load.error,
            "yard.json: $.points[1].name: duplicate name 'BaseStart' (first at base.json points)");
}

// The shipped levels are compiled in and every one of them reads.
TEST(LevelFile, EveryLevelOfTheGameReads) {
  const std::vector<std::string> files = content::GameLevelFiles();
  // An empty list would let the loop below pass without reading anything.
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    // Takes the file name without its folder and its five-character ending. For "levels/yard.json"
    // the slash is at 6 and the size is 16, so the id starts at 7 and is 16 - 6 - 6 = 4 long:
    // "yard".
    const std::string id = file.substr(file.rfind('/') + 1, file.size() - file.rfind('/') - 6);
    EXPECT_TRUE(content::GameLevel(id)) << file;
  }
}

}  // namespace
