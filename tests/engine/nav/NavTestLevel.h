#pragma once
// A small walled-off arena for the navigation tests: a 40 m floor, a 6 m crate in the middle
// (taller than an agent can climb) and a raised platform in one corner that no ramp reaches.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationService.h"
#include "tests/support/EngineTest.h"

namespace navtest {

using engine::Vector3;

struct Level {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;

  // Twelve triangles over eight corners, as the physics module hands a box collider over.
  void AddBox(const Vector3& center, const Vector3& size) {
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 8; ++i)
      vertices.push_back(center + 0.5f * Vector3(i & 1 ? size.x : -size.x, i & 2 ? size.y : -size.y,
                                                 i & 4 ? size.z : -size.z));
    static const int quads[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                    {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    for (const auto& q : quads)
      for (int k : {q[0], q[1], q[2], q[0], q[2], q[3]})
        triangles.push_back(base + k);
  }
};

// The crate's footprint is |x| <= 3, |z| <= 3; the platform's top is at y = 3 over
// 10 <= x, z <= 18.
inline Level Arena() {
  Level level;
  level.AddBox({0, -0.25f, 0}, {40, 0.5f, 40});
  level.AddBox({0, 1, 0}, {6, 2, 6});
  level.AddBox({14, 1.5f, 14}, {8, 3, 8});
  return level;
}

inline float Footprint(const Vector3& p) {
  return std::max(std::abs(p.x), std::abs(p.z));
}

class NavTest : public enginetest::EngineTest {
 protected:
  void BakeArena() {
    Level level = Arena();
    ASSERT_TRUE(engine::NavMesh::BakeFrom(level.vertices, level.triangles));
  }

  engine::NavMeshAgent* Spawn(const std::string& name, const Vector3& at) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->AddComponent<engine::NavMeshAgent>();
  }

  static bool Arrived(const engine::NavMeshAgent* a) {
    return a->hasPath() && !a->pathPending() && a->remainingDistance() <= a->stoppingDistance;
  }

  static std::string Describe(const engine::NavMeshAgent* a) {
    const Vector3 p = a->transform()->position(), d = a->destination();
    return a->name() + (a->pathPending() ? " pending" : "") + (a->hasPath() ? "" : " no path") +
           " remaining " + std::to_string(a->remainingDistance()) + " at (" + std::to_string(p.x) +
           ", " + std::to_string(p.z) + ") heading to (" + std::to_string(d.x) + ", " +
           std::to_string(d.z) + ")";
  }

  // Frames until `done` holds or `seconds` of game time have gone; true when it held.
  template <class F>
  bool RunUntil(F&& done, float seconds, const std::function<void()>& eachFrame = {}) {
    const double end = rt().time().time + seconds;
    while (rt().time().time < end) {
      StepFrames(1);
      if (eachFrame) eachFrame();
      if (done()) return true;
    }
    return false;
  }

  engine::NavigationService& nav() { return rt().Service<engine::NavigationService>(); }
};

}  // namespace navtest
