// Rays, sweeps and overlaps: nearest hits, layer masks in both directions, triggers, moved
// colliders, compound bodies, and the static geometry handed to navigation.
#include <algorithm>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using namespace physicstest;

namespace {

class PhysicsQueries : public PhysicsFixture {
 protected:
  // Three solid walls across the +z axis on layers 8, 9 and 0, and a trigger before them.
  void BuildRange() {
    nearWall = Box("Near", Vector3(0, 0, 5), Vector3(4, 4, 1), 8);
    midWall = Box("Mid", Vector3(0, 0, 10), Vector3(4, 4, 1), 9);
    farWall = Box("Far", Vector3(0, 0, 15), Vector3(4, 4, 1), 0);
    volume = Box("Volume", Vector3(0, 0, 2), Vector3(4, 4, 1), 0, true);
  }
  BoxCollider *nearWall = nullptr, *midWall = nullptr, *farWall = nullptr, *volume = nullptr;
};

TEST_F(PhysicsQueries, RayHitsTheNearestColliderThatTheMaskAllows) {
  BuildRange();
  struct Case {
    int mask;
    const char* expected;  // nullptr: no hit
    float distance;
  } cases[] = {
      {Physics::DefaultRaycastLayers, "Near", 4.5f},
      {~(1 << 8), "Mid", 9.5f},
      {1 << 9, "Mid", 9.5f},
      // Only the near wall's layer: the wall must also accept the query (its mask side).
      {1 << 8, "Near", 4.5f},
      {1 << 0, "Far", 14.5f},
      {1 << 20, nullptr, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    RaycastHit hit;
    bool got = Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, Mathf::Infinity, c.mask);
    ASSERT_EQ(got, c.expected != nullptr);
    if (!got) continue;
    EXPECT_EQ(hit.gameObject()->name, c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.transform(), hit.collider->transform());
    EXPECT_EQ(hit.rigidbody(), nullptr);
  }
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), 4.0f));
  EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 2), 4.6f));
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 0), 100.0f));
}

TEST_F(PhysicsQueries, TriggersAreSeenOnlyWhenAsked) {
  BuildRange();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider, nearWall);
  ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit, 100.0f,
                               Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider, volume);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);

  Physics::queriesHitTriggers = true;
  ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider, volume);
  ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit, 100.0f,
                               Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, nearWall);
  Physics::queriesHitTriggers = false;

  // The "Ignore Raycast" layer is left out of the default mask.
  nearWall->gameObject()->layer = 2;
  StepFrames(2);
  ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider, midWall);
}

TEST_F(PhysicsQueries, RaycastAllListsEveryHitNearestFirst) {
  BuildRange();
  auto hits = Physics::RaycastAll(Vector3(0), Vector3(0, 0, 1), 100.0f);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, nearWall);
  EXPECT_EQ(hits[1].collider, midWall);
  EXPECT_EQ(hits[2].collider, farWall);
  EXPECT_NEAR(hits[2].distance, 14.5f, 1e-3f);
  EXPECT_EQ(Physics::RaycastAll(Vector3(0), Vector3(0, 0, 1), 100.0f, Physics::DefaultRaycastLayers,
                                QueryTriggerInteraction::Collide)
                .size(),
            4u);
}

TEST_F(PhysicsQueries, QueriesSeeMovesAndChangesOfThisFrame) {
  BuildRange();
  ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1)));
  // Moved out of the way without any physics step in between.
  nearWall->transform()->SetPosition(Vector3(50, 0, 5));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider, midWall);
  nearWall->transform()->SetPosition(Vector3(0, 0, 3));
  ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider, nearWall);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);

  // Scale and rotation follow the Transform too; a disabled collider is gone at once.
  nearWall->transform()->SetLocalScale(Vector3(1, 1, 3));
  ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  nearWall->enabled = false;
  ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider, midWall);
  midWall->gameObject()->SetActive(false);
  ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider, farWall);

  // Shape fields are read at the next physics step.
  farWall->size = Vector3(4, 4, 5);
  StepFrames(2);
  ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
  EXPECT_NEAR(hit.distance, 12.5f, 1e-3f);
}

TEST_F(PhysicsQueries, HitsOnABodyNameTheChildColliderAndTheBody) {
  GameObject* crate = GameObject::Create("Crate");
  crate->transform()->SetPosition(Vector3(0, 10, 8));
  auto* rb = crate->AddComponent<Rigidbody>();
  rb->useGravity = false;
  crate->AddComponent<BoxCollider>();
  GameObject* lid = GameObject::Create("Lid");
  lid->transform()->SetParent(crate->transform(), false);
  lid->transform()->SetLocalPosition(Vector3(0, 0, -2));
  auto* lidBox = lid->AddComponent<BoxCollider>();
  StepFrames(1);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider, lidBox);
  EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
  EXPECT_EQ(hit.rigidbody(), rb);
  EXPECT_EQ(hit.transform(), crate->transform());
  EXPECT_EQ(hit.gameObject(), lid);
  auto all = Physics::RaycastAll(Vector3(0, 10, 0), Vector3(0, 0, 1));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].collider, crate->GetComponent<BoxCollider>());
}

// A soldier's parts: colliders whose own bodies are off ride on one kinematic body further up.
// Queries must see the part carried by a move of the whole, moved within the body, and scaled
// from above, without a step; and once the part's own body is on, the hit names that body.
TEST_F(PhysicsQueries, PartsOfAKinematicBodyRideItsMovesAndFollowTheirOwn) {
  GameObject* soldier = GameObject::Create("Soldier");
  soldier->transform()->SetPosition(Vector3(0, 0, 8));
  GameObject* body = GameObject::Create("Body");
  body->transform()->SetParent(soldier->transform(), false);
  auto* shared = body->AddComponent<Rigidbody>();
  shared->isKinematic = true;
  GameObject* limb = GameObject::Create("Limb");
  limb->transform()->SetParent(body->transform(), false);
  limb->transform()->SetLocalPosition(Vector3(0, 0, -2));
  auto* own = limb->AddComponent<Rigidbody>();
  own->isKinematic = true;
  own->enabled = false;
  auto* box = limb->AddComponent<BoxCollider>();
  StepFrames(1);

  const auto distance = [] {
    RaycastHit hit;
    return Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit) ? hit.distance : -1.0f;
  };
  EXPECT_NEAR(distance(), 5.5f, 1e-3f);
  soldier->transform()->SetPosition(Vector3(0, 0, 10));  // carried along
  EXPECT_NEAR(distance(), 7.5f, 1e-3f);
  limb->transform()->SetLocalPosition(Vector3(0, 0, -4));  // moved within the body
  EXPECT_NEAR(distance(), 5.5f, 1e-3f);
  soldier->transform()->SetLocalScale(Vector3(1, 1, 2));  // offset and box both doubled
  EXPECT_NEAR(distance(), 1.0f, 1e-3f);
  StepFrames(1);
  EXPECT_NEAR(distance(), 1.0f, 1e-3f);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider, box);
  EXPECT_EQ(hit.rigidbody(), shared);
  own->enabled = true;
  shared->enabled = false;
  StepFrames(1);
  ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider, box);
  EXPECT_EQ(hit.rigidbody(), own);
  EXPECT_NEAR(hit.distance, 1.0f, 1e-3f);
}

// The step passes over colliders whose transforms did not move, unless their plain fields
// changed. In a line along +z stand a wall, a part riding a kinematic body and a ball; each
// change below, made on one of them while nothing moves, must be missed by queries before the
// step and seen after it. What stands before the changed one is put on a layer the ray skips.
TEST_F(PhysicsQueries, PlainFieldsOfStandingCollidersChangeAtTheNextStep) {
  struct Case {
    const char* what;
    int target;  // 0 wall, 1 part, 2 ball
    void (*change)(Collider* target);
    float before, after;  // distance of the nearest hit
  };
  const Case cases[] = {
      {"wall size", 0, [](Collider* c) { static_cast<BoxCollider*>(c)->size.z = 3; }, 4.5f, 3.5f},
      {"wall layer", 0, [](Collider* c) { c->gameObject()->layer = 9; }, 4.5f, 7.5f},
      {"wall trigger flag", 0, [](Collider* c) { c->isTrigger = true; }, 4.5f, 7.5f},
      {"part size", 1, [](Collider* c) { static_cast<BoxCollider*>(c)->size.z = 3; }, 7.5f, 6.5f},
      {"part centre", 1,
       [](Collider* c) { static_cast<BoxCollider*>(c)->center = Vector3(0, 0, -1); }, 7.5f, 6.5f},
      {"part trigger flag", 1, [](Collider* c) { c->isTrigger = true; }, 7.5f, 9.5f},
      {"ball radius", 2, [](Collider* c) { static_cast<SphereCollider*>(c)->radius = 1; }, 9.5f,
       9.0f},
      {"ball centre", 2,
       [](Collider* c) { static_cast<SphereCollider*>(c)->center = Vector3(0, 0, -1); }, 9.5f,
       8.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    const auto layerFor = [&](int index) { return index < c.target ? 10 : 8; };
    BoxCollider* wall = Box("Wall", Vector3(0, 0, 5), Vector3(4, 4, 1), layerFor(0));
    GameObject* soldier = GameObject::Create("Soldier");
    soldier->transform()->SetPosition(Vector3(0, 0, 8));
    GameObject* body = GameObject::Create("Body");
    body->layer = layerFor(1);
    body->transform()->SetParent(soldier->transform(), false);
    body->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* limb = GameObject::Create("Limb");
    limb->layer = layerFor(1);
    limb->transform()->SetParent(body->transform(), false);
    BoxCollider* part = limb->AddComponent<BoxCollider>();
    part->size = Vector3(4, 4, 1);
    SphereCollider* sphere = Sphere("Ball", Vector3(0, 0, 10), 0.5f, 8);
    StepFrames(2);

    const auto distance = [] {
      RaycastHit hit;
      return Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit, 100.0f, 1 << 8,
                              QueryTriggerInteraction::Ignore)
                 ? hit.distance
                 : -1.0f;
    };
    Collider* targets[] = {wall, part, sphere};
    EXPECT_NEAR(distance(), c.before, 1e-3f);
    c.change(targets[c.target]);
    EXPECT_NEAR(distance(), c.before, 1e-3f);
    StepFrames(2);
    EXPECT_NEAR(distance(), c.after, 1e-3f);
  }
}

// The nearest hit past an ignored hierarchy must be the first entry a walk down RaycastAll's
// list stops at (the soldiers' and bullets' rays relied on that walk), point and normal too.
TEST_F(PhysicsQueries, RaycastIgnoringStopsWhereAWalkPastTheIgnoredStops) {
  BuildRange();
  // A shooter with a part of its own standing in front, and a body whose lid belongs to it.
  GameObject* shooter = GameObject::Create("Shooter");
  BoxCollider* own = Box("OwnPart", Vector3(0, 0, 1), Vector3(1));
  own->transform()->SetParent(shooter->transform(), true);
  GameObject* crate = GameObject::Create("Crate");
  crate->transform()->SetPosition(Vector3(0, 0, 8));
  crate->AddComponent<Rigidbody>()->isKinematic = true;
  crate->AddComponent<BoxCollider>();
  BoxCollider* lid = Box("Lid", Vector3(0, 0, 7), Vector3(1));
  lid->transform()->SetParent(crate->transform(), true);
  StepFrames(1);

  struct Case {
    Vector3 origin;
    const Transform* ignore;
    QueryTriggerInteraction q;
    Collider* expected;
  };
  const Transform* shooterT = shooter->transform();
  for (const Case& c : {
           Case{Vector3(0), nullptr, QueryTriggerInteraction::Ignore, own},
           Case{Vector3(0), shooterT, QueryTriggerInteraction::Ignore, nearWall},
           Case{Vector3(0), shooterT, QueryTriggerInteraction::Collide, volume},
           Case{Vector3(0, 0, 6), nullptr, QueryTriggerInteraction::Ignore, lid},
           Case{Vector3(0, 0, 6), lid->transform(), QueryTriggerInteraction::Ignore,
                crate->GetComponent<BoxCollider>()},
           Case{Vector3(0, 0, 6), crate->transform(), QueryTriggerInteraction::Ignore, midWall},
           Case{Vector3(0, 0, 16), nullptr, QueryTriggerInteraction::Ignore, nullptr},
       }) {
    SCOPED_TRACE(c.expected ? c.expected->name() : std::string("nothing"));
    const RaycastHit* walked = nullptr;
    const auto all =
        Physics::RaycastAll(c.origin, Vector3(0, 0, 1), 100.0f, Physics::DefaultRaycastLayers, c.q);
    for (const RaycastHit& h : all)
      if (h.collider && !(c.ignore && h.collider->transform()->IsChildOf(c.ignore))) {
        walked = &h;
        break;
      }
    RaycastHit hit;
    const bool found = Physics::RaycastIgnoring(c.origin, Vector3(0, 0, 1), hit, 100.0f, c.ignore,
                                                Physics::DefaultRaycastLayers, c.q);
    ASSERT_EQ(found, walked != nullptr);
    EXPECT_EQ(found ? hit.collider : nullptr, c.expected);
    if (!found) continue;
    EXPECT_EQ(hit.collider, walked->collider);
    EXPECT_EQ(hit.point, walked->point);
    EXPECT_EQ(hit.normal, walked->normal);
    EXPECT_EQ(hit.distance, walked->distance);
  }
}

TEST_F(PhysicsQueries, SphereCastFindsWhatARayMissesBeside) {
  Box("Post", Vector3(0, 0, 6), Vector3(1, 4, 1));
  const Vector3 origin(0.8f, 0, 0);  // 0.3 beside the post's face
  EXPECT_FALSE(Physics::Raycast(origin, Vector3(0, 0, 1), 20.0f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast(origin, 0.5f, Vector3(0, 0, 1), hit, 20.0f));
  EXPECT_EQ(hit.gameObject()->name, "Post");
  EXPECT_GT(hit.distance, 4.5f);
  EXPECT_LT(hit.distance, 5.5f);
  EXPECT_FALSE(Physics::SphereCast(origin, 0.2f, Vector3(0, 0, 1), hit, 20.0f));
}

TEST_F(PhysicsQueries, OverlapSphereFindsExactlyTheSpawnPointsInRange) {
  LayerMask::SetLayerName(26, "SpawnPoint");
  const Vector3 centre(10, 0, 10);
  std::vector<Collider*> expected;
  // Spawn points: trigger spheres on layer 26, some in range and some not.
  expected.push_back(Sphere("SpawnA", centre + Vector3(3, 0, 0), 0.5f, 26, true));
  expected.push_back(Sphere("SpawnB", centre + Vector3(0, 0, -7), 0.5f, 26, true));
  // Its centre is out of range, its surface is not.
  expected.push_back(Sphere("SpawnEdge", centre + Vector3(0, 8.3f, 0), 0.5f, 26, true));
  Sphere("SpawnFar", centre + Vector3(20, 0, 0), 0.5f, 26, true);
  Sphere("SpawnJustOut", centre + Vector3(0, 0, 8.7f), 0.5f, 26, true);
  // Other things in range on other layers.
  Box("Crate", centre + Vector3(1, 0, 1), Vector3(1), 0);
  Sphere("Pickup", centre + Vector3(-2, 0, 0), 0.5f, 25, true);
  StepFrames(1);

  auto found = Physics::OverlapSphere(centre, 8.0f, LayerMask::GetMask("SpawnPoint"));
  auto byId = [](Collider* a, Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); };
  std::sort(found.begin(), found.end(), byId);
  std::sort(expected.begin(), expected.end(), byId);
  EXPECT_EQ(found, expected);
  EXPECT_EQ(Physics::OverlapSphere(centre, 8.0f).size(), 5u);
  EXPECT_EQ(
      Physics::OverlapSphere(centre, 8.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore)
          .size(),
      1u);
  EXPECT_TRUE(Physics::CheckSphere(centre + Vector3(1, 0, 1), 0.1f));
  EXPECT_FALSE(Physics::CheckSphere(centre + Vector3(3, 0, 0), 0.1f));  // only a trigger there
  EXPECT_EQ(LayerMask::NameToLayer("SpawnPoint"), 26);
  EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
  LayerMask::SetLayerName(26, "");
}

TEST_F(PhysicsQueries, LayerMatrixIsSymmetric) {
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 7));
  Physics::IgnoreLayerCollision(3, 7);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(7, 3));
  Physics::IgnoreLayerCollision(7, 3, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 7));
  LogCapture log;
  Physics::IgnoreLayerCollision(3, 40);
  EXPECT_TRUE(log.Contains("0..31"));
}

TEST_F(PhysicsQueries, StaticTrianglesCoverSolidStaticGeometryOnly) {
  BoxCollider* ground = Box("Ground", Vector3(0, -1, 0), Vector3(10, 2, 10));
  Box("Zone", Vector3(0, 1, 0), Vector3(2), 0, true);
  BodyBox("Barrel", Vector3(0, 5, 0));
  GameObject* lift = BodyBox("Lift", Vector3(5, 1, 0))->gameObject();
  lift->GetComponent<Rigidbody>()->isKinematic = true;
  GameObject* ramp = GameObject::Create("Ramp");
  ramp->transform()->SetPosition(Vector3(0, 0, 20));
  auto* mesh = ramp->AddComponent<MeshCollider>();
  mesh->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
  mesh->triangles = {0, 1, 2};
  Box("Roof", Vector3(0, 9, 0), Vector3(1), 5);

  std::vector<Vector3> verts{Vector3(99)};  // something already there: indices must follow it
  std::vector<int> tris;
  Physics::CollectStaticTriangles(verts, tris, ~(1 << 5));
  // Ground and Lift boxes (8 corners, 12 triangles each) and the ramp's one triangle.
  ASSERT_EQ(verts.size(), 1u + 8 + 8 + 3);
  ASSERT_EQ(tris.size(), (12u + 12 + 1) * 3);
  EXPECT_EQ(*std::min_element(tris.begin(), tris.end()), 1);
  EXPECT_NEAR(verts[17 + 0].z, 20.0f, 1e-5f);

  // Every box triangle faces away from its box's centre; the ground's top faces up.
  int upward = 0;
  for (int t = 0; t < 12; ++t) {
    Vector3 a = verts[tris[t * 3]], b = verts[tris[t * 3 + 1]], c = verts[tris[t * 3 + 2]];
    Vector3 n = Vec3::Cross(b - a, c - a);
    EXPECT_GT(Vec3::Dot(n, (a + b + c) / 3.0f - ground->bounds().center), 0.0f);
    if (a.y == 0.0f && b.y == 0.0f && c.y == 0.0f && n.y > 0) ++upward;
  }
  EXPECT_EQ(upward, 2);
}

TEST_F(PhysicsQueries, BadShapesAreLoggedAndSurvived) {
  LogCapture log;
  Box("Flat", Vector3(0, 0, 5), Vector3(2, -1, 2));
  GameObject* go = GameObject::Create("Broken");
  auto* mesh = go->AddComponent<MeshCollider>();
  mesh->vertices = {{0, 0, 0}, {1, 0, 0}};
  mesh->triangles = {0, 1, 7, 0};
  auto* cap = GameObject::Create("Odd")->AddComponent<CapsuleCollider>();
  cap->direction = 5;
  cap->gameObject()->layer = 40;
  StepFrames(2);
  EXPECT_TRUE(log.Contains("size of zero or less"));
  EXPECT_TRUE(log.Contains("not a multiple of three"));
  EXPECT_TRUE(log.Contains("no usable triangles"));
  EXPECT_TRUE(log.Contains("direction 5"));
  EXPECT_TRUE(log.Contains("outside 0..31"));
  EXPECT_EQ(cap->bounds().size.y, 2.0f);
  EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), 10.0f));
}

}  // namespace
