// The bot arena: a walled yard with two bases and cover between them, where two groups of the
// game's own bots fight each other (some start unarmed beside weapon pickups).
#include <array>

#include "content/Builders.h"
#include "content/Content.h"
#include "content/prefabs/DrovaneBots.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

using namespace engine;

namespace content {

void BuildArena(Scene&) {
  constexpr float kHalfX = 30.0f, kHalfZ = 20.0f;
  Transform* level = MakeObject("Level")->transform();
  MakeFloor("Ground", {0, 0, 0}, kHalfX * 2, kHalfZ * 2, level);
  MakeWall("WallNorth", {-kHalfX, 0, kHalfZ}, {kHalfX, 0, kHalfZ}, 3.0f, 1.0f, level);
  MakeWall("WallSouth", {-kHalfX, 0, -kHalfZ}, {kHalfX, 0, -kHalfZ}, 3.0f, 1.0f, level);
  MakeWall("WallEast", {kHalfX, 0, -kHalfZ}, {kHalfX, 0, kHalfZ}, 3.0f, 1.0f, level);
  MakeWall("WallWest", {-kHalfX, 0, -kHalfZ}, {-kHalfX, 0, kHalfZ}, 3.0f, 1.0f, level);
  // Three lanes between the bases: blocks that stop sight lines, crates to fight around.
  MakeBox("MidBlock", {0, 1.5f, 0}, {3, 3, 8}, level);
  MakeBox("NorthBlock", {-6, 1.5f, 12}, {6, 3, 2}, level);
  MakeBox("SouthBlock", {6, 1.5f, -12}, {6, 3, 2}, level);
  const std::array<Vector3, 6> crates = {Vector3{-12, 0, 4}, {-12, 0, -6}, {12, 0, 6},
                                         {12, 0, -4},        {-4, 0, -14}, {4, 0, 14}};
  for (std::size_t i = 0; i < crates.size(); ++i)
    MakeBox("Crate" + std::to_string(i + 1), crates[i] + Vector3(0, 0.6f, 0), {2, 1.2f, 2}, level,
            Color(0.55f, 0.4f, 0.22f));

  GameObject* overview = MakeObject("ArenaCamera", nullptr, {0, 38, -30});
  overview->tag = "MainCamera";
  overview->transform()->SetRotation(Quat::Euler(52, 0, 0));
  overview->AddComponent<Camera>();
  GameObject* sun = MakeObject("Sun");
  sun->transform()->SetRotation(Quat::Euler(50, -30, 0));
  sun->AddComponent<Light>();

  MakeBotManager();
  // A patrol route per base, for scenes that set their bots patrolling.
  Transform* routes[2];
  for (int g = 0; g < 2; ++g) {
    const float side = g == 0 ? -1.0f : 1.0f;
    routes[g] = MakeObject(g == 0 ? "PatrolWest" : "PatrolEast", level)->transform();
    MakeObject("Point1", routes[g], {side * 22, 0, 12});
    MakeObject("Point2", routes[g], {side * 14, 0, 0});
    MakeObject("Point3", routes[g], {side * 22, 0, -12});
  }
  Transform* bots = MakeObject("Bots")->transform();
  const int perGroup = std::max(1, arenaOptions.bots / 2);
  int id = 1;
  // Which group's first bot is everyone's first goal: the other group then goes for it.
  const int hunted = Random::Range(0, 2);
  for (int g = 0; g < 2; ++g) {
    const float side = g == 0 ? -1.0f : 1.0f;
    for (int i = 0; i < perGroup; ++i) {
      // A column of bots at each base; every fourth one starts unarmed beside a pickup.
      const int row = i % 8, column = i / 8;
      // A little jitter, so that every seed plays a battle of its own.
      const Vector3 at{side * (26.0f - 2.0f * column) + Random::Range(-0.8f, 0.8f), 0,
                       -14.0f + 4.0f * row + Random::Range(-0.8f, 0.8f)};
      BotSpec spec;
      spec.name = std::string(g == 0 ? "West" : "East") + "Bot" + std::to_string(i + 1);
      spec.group = g + 1;
      spec.id = id++;
      // Goals go to the lowest priority of all: the two groups' bots take turns, so each
      // group follows its first bot while the other group goes for it.
      spec.priority = 2 * i + (g == hunted ? 0 : 1);
      spec.armed = i % 4 != 3;
      spec.position = at;
      spec.yaw = g == 0 ? 90.0f : -90.0f;
      spec.patrolRoute = routes[g];
      MakeBot(spec, bots);
      if (!spec.armed) MakeWeaponPickup("Pickup_" + spec.name, at + Vector3(-side * 3, 0, 0));
    }
  }
}

}  // namespace content
