// The mesh baked from a scene's colliders when it loads: a patrol that has to go round the
// crate, and a scene with nothing to stand on.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/nav/NavTestLevel.h"

namespace navtest {
namespace {

using engine::GameObject;
using engine::NavMeshAgent;

// Walks to the far side of the arena and back, as a soldier's patrol does.
class Patrol : public engine::Behaviour {
  ENGINE_COMPONENT(Patrol, engine::Behaviour)

 public:
  Vector3 posts[2] = {{8, 0, 0.5f}, {-8, 0, -0.5f}};
  int next = 0;
  int reached = 0;
  float closestToCrate = 1e9f;

  void Start() override { agent_ = GetComponent<NavMeshAgent>(); }
  void Update() override {
    if (!agent_) return;
    closestToCrate = std::min(closestToCrate, Footprint(transform()->position()));
    if (!agent_->hasPath() && !agent_->pathPending()) {
      agent_->SetDestination(posts[next]);
    } else if (!agent_->pathPending() && agent_->remainingDistance() <= agent_->stoppingDistance) {
      ++reached;
      next = 1 - next;
      agent_->SetDestination(posts[next]);
    }
  }

 private:
  engine::Ref<NavMeshAgent> agent_;
};

GameObject* Box(const std::string& name, const Vector3& center, const Vector3& size) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(center);
  go->AddComponent<engine::BoxCollider>()->size = size;
  return go;
}

class NavScene : public NavTest {
 protected:
  void SetUp() override {
    rt().RegisterScene("Arena", [](engine::Scene&) {
      Box("Floor", {0, -0.25f, 0}, {40, 0.5f, 40});
      Box("Crate", {0, 1, 0}, {6, 2, 6});
      GameObject* trigger = Box("Pickup", {-4, 1, 0}, {1, 2, 40});
      trigger->GetComponent<engine::BoxCollider>()->isTrigger = true;  // not level geometry
      // A mesh collider ramp-less platform, as content builds odd shapes.
      GameObject* deck = GameObject::Create("Deck");
      auto* mesh = deck->AddComponent<engine::MeshCollider>();
      Level platform;
      platform.AddBox({14, 1.5f, 14}, {8, 3, 8});
      mesh->vertices = platform.vertices;
      mesh->triangles = platform.triangles;
      GameObject* soldier = GameObject::Create("Soldier");
      soldier->transform()->SetPosition({-8, 0, 0});
      soldier->AddComponent<NavMeshAgent>()->stoppingDistance = 0.5f;
      soldier->AddComponent<Patrol>();
    });
    rt().RegisterScene("Void", [](engine::Scene&) {
      GameObject* soldier = GameObject::Create("Lost");
      soldier->AddComponent<NavMeshAgent>();
    });
  }
};

TEST_F(NavScene, LoadingTheSceneBakesItsCollidersAndThePatrolGoesRound) {
  engine::LogCapture log;
  LoadScene("Arena");
  ASSERT_TRUE(engine::NavMesh::isBaked());
  EXPECT_TRUE(log.Contains("baked"));
  auto* patrol = GameObject::Find("Soldier")->GetComponent<Patrol>();
  auto* agent = patrol->GetComponent<NavMeshAgent>();
  EXPECT_TRUE(agent->isOnNavMesh());
  AdvanceGameSeconds(25.0f);
  EXPECT_GE(patrol->reached, 3);
  EXPECT_GT(patrol->closestToCrate, 3.25f);
  // The trigger volume is no wall, and the platform's top is out of reach.
  engine::NavMeshHit hit;
  EXPECT_TRUE(engine::NavMesh::SamplePosition({-4, 0, 8}, hit, 0.2f));
  engine::NavMeshPath path;
  engine::NavMesh::CalculatePath({-8, 0, 8}, {14, 3, 14}, path);
  EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathPartial);

  // Loading an additive scene with no new level geometry keeps the same mesh and walk.
  rt().RegisterScene("Hud", [](engine::Scene&) { GameObject::Create("Canvas"); });
  const Vector3 before = agent->transform()->position();
  LoadScene("Hud", engine::LoadSceneMode::Additive);
  EXPECT_TRUE(agent->hasPath());
  EXPECT_LT(engine::Vec3::Distance(agent->transform()->position(), before), 0.2f);
}

TEST_F(NavScene, ASceneWithNothingToStandOnSaysSo) {
  engine::LogCapture log;
  LoadScene("Void");
  EXPECT_TRUE(log.Contains("no level geometry"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  auto* agent = GameObject::Find("Lost")->GetComponent<NavMeshAgent>();
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
  StepFrames(5);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_EQ(agent->pathStatus(), engine::NavMeshPathStatus::PathInvalid);
}

}  // namespace
}  // namespace navtest
