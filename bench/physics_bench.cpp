// Physics::Raycast against raw Bullet rayTest on the same 300 boxes and the same rays: the
// engine adds its layer filter, the change check and the hit record on top of Bullet.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/Ratio.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

struct BoxSpec {
  Vector3 position;
  Vector3 size;
  float yaw;
};

struct Ray {
  Vector3 origin;
  Vector3 direction;
};

constexpr int kBoxes = 300;
constexpr int kRays = 1024;
constexpr float kRayLength = 150.0f;

// A fixed layout and fixed rays, from a small generator of our own so runs compare.
struct Layout {
  std::vector<BoxSpec> boxes;
  std::vector<Ray> rays;
  Layout() {
    std::uint32_t s = 12345;
    auto next = [&] {
      s = s * 1664525u + 1013904223u;
      return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < kBoxes; ++i)
      boxes.push_back({Vector3(next() * 100 - 50, next() * 3, next() * 100 - 50),
                       Vector3(0.5f + next() * 3, 0.5f + next() * 3, 0.5f + next() * 3),
                       next() * 360});
    for (int i = 0; i < kRays; ++i) {
      float a = next() * 360 * Mathf::Deg2Rad;
      rays.push_back({Vector3(next() * 100 - 50, 0.5f + next() * 2, next() * 100 - 50),
                      Vector3(std::cos(a), (next() - 0.5f) * 0.2f, std::sin(a))});
    }
  }
};

const Layout& TheLayout() {
  static Layout layout;
  return layout;
}

// Boxes moved before each ray of the moving-world comparison, and objects without a collider
// moved with them (a soldier's bones, a tracer): a game frame never leaves the world still.
constexpr int kMovedBoxes = 4;
constexpr int kMovedBare = 16;

Vector3 Wobble(int i) {
  return Vector3(0.01f * static_cast<float>(i % 7), 0, 0.01f * static_cast<float>(i % 5));
}

// The engine scene: one object with a BoxCollider per box.
struct EngineScene {
  Runtime rt;
  std::vector<Transform*> boxes;
  std::vector<Transform*> bare;
  EngineScene() {
    for (const BoxSpec& b : TheLayout().boxes) {
      GameObject* go = GameObject::Create("Box");
      go->transform()->SetPositionAndRotation(b.position, Quat::Euler(0, b.yaw, 0));
      go->AddComponent<BoxCollider>()->size = b.size;
      boxes.push_back(go->transform());
    }
    for (int i = 0; i < kMovedBare; ++i)
      bare.push_back(GameObject::Create("Bare")->transform());
    for (int i = 0; i < 200; ++i)
      rt.Tick(0.02f);
  }
  bool Cast(int i, float& distance) {
    const Ray& r = TheLayout().rays[i % kRays];
    RaycastHit hit;
    if (!Physics::Raycast(r.origin, r.direction, hit, kRayLength)) return false;
    distance = hit.distance;
    return true;
  }
  void Move(int i) {
    for (int k = 0; k < kMovedBoxes; ++k) {
      const int at = (i * kMovedBoxes + k) % kBoxes;
      boxes[at]->SetPosition(TheLayout().boxes[at].position + Wobble(i));
    }
    for (Transform* t : bare)
      t->SetPosition(Wobble(i));
  }
};

// The same boxes in a bare Bullet collision world.
struct RawScene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  std::vector<std::unique_ptr<btBoxShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  RawScene() {
    for (const BoxSpec& b : TheLayout().boxes) {
      shapes.push_back(
          std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
      auto obj = std::make_unique<btCollisionObject>();
      obj->setCollisionShape(shapes.back().get());
      Quaternion q = Quat::Euler(0, b.yaw, 0);
      obj->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w),
                                         btVector3(b.position.x, b.position.y, b.position.z)));
      world.addCollisionObject(obj.get());
      objects.push_back(std::move(obj));
    }
    for (int i = 0; i < 200; ++i)
      world.performDiscreteCollisionDetection();
  }
  ~RawScene() {
    for (auto& o : objects)
      world.removeCollisionObject(o.get());
  }
  bool Cast(int i, float& distance) {
    const Ray& r = TheLayout().rays[i % kRays];
    Vector3 d = Vec3::Normalize(r.direction);
    btVector3 from(r.origin.x, r.origin.y, r.origin.z);
    btVector3 to = from + btVector3(d.x, d.y, d.z) * kRayLength;
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    distance = cb.m_closestHitFraction * kRayLength;
    return true;
  }
  // What the engine's moves come to in Bullet: the moved boxes' poses and bounds.
  void Move(int i) {
    for (int k = 0; k < kMovedBoxes; ++k) {
      const int at = (i * kMovedBoxes + k) % kBoxes;
      const Vector3 p = TheLayout().boxes[at].position + Wobble(i);
      btTransform pose = objects[at]->getWorldTransform();
      pose.setOrigin(btVector3(p.x, p.y, p.z));
      objects[at]->setWorldTransform(pose);
      world.updateSingleAabb(objects[at].get());
    }
  }
};

void BM_EngineRaycast(benchmark::State& state) {
  EngineScene scene;
  int i = 0, hits = 0;
  float d = 0;
  for (auto _ : state) {
    hits += scene.Cast(i++, d);
    benchmark::DoNotOptimize(d);
  }
  state.counters["hit%"] = 100.0 * hits / std::max(1, i);
}
BENCHMARK(BM_EngineRaycast);

void BM_RawRaycast(benchmark::State& state) {
  RawScene scene;
  int i = 0, hits = 0;
  float d = 0;
  for (auto _ : state) {
    hits += scene.Cast(i++, d);
    benchmark::DoNotOptimize(d);
  }
  state.counters["hit%"] = 100.0 * hits / std::max(1, i);
}
BENCHMARK(BM_RawRaycast);

// Times both on the same rays, checks they agree, and prints the ratio line.
void BM_RatioRaycast(benchmark::State& state) {
  for (auto _ : state) {
    EngineScene engineScene;
    RawScene rawScene;
    int disagree = 0;
    for (int i = 0; i < kRays; ++i) {
      float a = -1, b = -1;
      bool ha = engineScene.Cast(i, a), hb = rawScene.Cast(i, b);
      // Grazing hits may differ by Bullet's convex-cast tolerance (a centimetre or so) when
      // the two worlds' rotations differ in the last bit; anything more is a real mismatch.
      if (ha != hb || (ha && std::abs(a - b) > 0.02f)) ++disagree;
    }
    float sink = 0;
    const auto t = benchratio::Compare(
        [&](int i) {
          float d = 0;
          engineScene.Cast(i, d);
          sink += d;
        },
        [&](int i) {
          float d = 0;
          rawScene.Cast(i, d);
          sink += d;
        },
        kRays);
    benchmark::DoNotOptimize(sink);
    std::printf("raycast: engine %.1f ns, raw Bullet %.1f ns per ray, %d of %d rays disagree\n",
                t.engine.median, t.raw.median, disagree, kRays);
    benchratio::Print("raycast", t);
  }
}
BENCHMARK(BM_RatioRaycast)->Iterations(1);

// A move then a ray on either scene.
template <class Scene>
auto MoveAndCast(Scene& scene, float& sink) {
  return [&scene, &sink](int i) {
    float d = 0;
    scene.Move(i);
    scene.Cast(i, d);
    sink += d;
  };
}

// The same rays with objects moving before each one, as in a game frame: the engine has to
// bring only what moved into Bullet, the raw side moves the same boxes by hand.
void BM_RatioRaycastMoving(benchmark::State& state) {
  for (auto _ : state) {
    EngineScene engineScene;
    RawScene rawScene;
    float sink = 0;
    const auto t =
        benchratio::Compare(MoveAndCast(engineScene, sink), MoveAndCast(rawScene, sink), kRays);
    benchmark::DoNotOptimize(sink);
    benchratio::Print("raycast_moving", t);
  }
}
BENCHMARK(BM_RatioRaycastMoving)->Iterations(1);

}  // namespace
