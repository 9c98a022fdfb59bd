// Rigid bodies: gravity and resting, forces in every mode, explosions, destruction, and
// steps that repeat exactly.
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using namespace physicstest;

namespace {

// Pushes its body in every fixed step, as game code does with continuous forces.
class Thruster : public Behaviour {
  ENGINE_COMPONENT(Thruster, Behaviour)

 public:
  Vector3 force{0, 0, 0};
  ForceMode mode = ForceMode::Force;
  void FixedUpdate() override { GetComponent<Rigidbody>()->AddForce(force, mode); }
};

class PhysicsBodies : public PhysicsFixture {};

TEST_F(PhysicsBodies, FallsUnderGravityAndComesToRestOnTheFloor) {
  Floor();
  Rigidbody* crate = BodyBox("Crate", Vector3(0, 5, 0));
  AdvanceGameSeconds(0.5f);
  // Free fall: 5 - g t^2 / 2 (one step of slack for the integrator).
  EXPECT_NEAR(crate->transform()->position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.12f);
  EXPECT_NEAR(crate->velocity().y, -9.81f * 0.5f, 0.25f);
  AdvanceGameSeconds(3.0f);
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(Vec3::Magnitude(crate->velocity()), 0.0f, 0.05f);
  EXPECT_NEAR(crate->transform()->position().x, 0.0f, 0.01f);

  // Switching gravity off for a body leaves it floating where it is pushed.
  Rigidbody* balloon = BodyBox("Balloon", Vector3(5, 5, 0));
  balloon->useGravity = false;
  AdvanceGameSeconds(1.0f);
  EXPECT_NEAR(balloon->transform()->position().y, 5.0f, 1e-4f);
}

TEST_F(PhysicsBodies, ForceModesChangeVelocityAsTheyShould) {
  struct Case {
    ForceMode mode;
    bool everyStep;
    float expected;  // velocity after one second, push of 10 on a 2 kg body
  } cases[] = {
      {ForceMode::Force, true, 5.0f},
      {ForceMode::Acceleration, true, 10.0f},
      {ForceMode::Impulse, false, 5.0f},
      {ForceMode::VelocityChange, false, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Restart();
    Rigidbody* rb = BodyBox("Probe", Vector3(0, 10, 0), 2.0f);
    rb->useGravity = false;
    if (c.everyStep) {
      auto* t = rb->gameObject()->AddComponent<Thruster>();
      t->force = Vector3(10, 0, 0);
      t->mode = c.mode;
    } else {
      rb->AddForce(Vector3(10, 0, 0), c.mode);
      EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f);  // at once, before any step
    }
    AdvanceGameSeconds(1.0f);
    EXPECT_NEAR(rb->velocity().x, c.expected, 0.15f);
  }
  // Relative force follows the body's facing.
  Rigidbody* rb = BodyBox("Turned", Vector3(0, 20, 0), 1.0f);
  rb->useGravity = false;
  rb->transform()->SetEulerAngles(Vector3(0, 90, 0));
  rb->AddRelativeForce(Vector3(0, 0, 3), ForceMode::VelocityChange);
  EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-4f);
  rb->AddTorque(Vector3(0, 2, 0), ForceMode::VelocityChange);
  StepFrames(3);
  EXPECT_NEAR(rb->angularVelocity().y, 2.0f, 0.1f);
}

TEST_F(PhysicsBodies, ExplosionPushesOnlyBodiesInItsRadius) {
  Floor();
  const Vector3 blast(0, 0.5f, 0);
  Rigidbody* nearBody = BodyBox("Near", Vector3(2, 0.5f, 0));
  Rigidbody* farther = BodyBox("Farther", Vector3(0, 0.5f, -4));
  Rigidbody* outside = BodyBox("Outside", Vector3(7, 0.5f, 0));
  Rigidbody* kinematic = BodyBox("Kinematic", Vector3(-2, 0.5f, 0));
  kinematic->isKinematic = true;
  BoxCollider* wall = Box("Wall", Vector3(0, 1, 3), Vector3(1, 2, 1));
  AdvanceGameSeconds(0.5f);  // settle

  // As a grenade does it: every body found in the radius gets the explosion.
  for (Collider* c : Physics::OverlapSphere(blast, 5.0f))
    if (Rigidbody* rb = c->attachedRigidbody())
      rb->AddExplosionForce(10.0f, blast, 5.0f, 1.0f, ForceMode::Impulse);
  outside->AddExplosionForce(10.0f, blast, 5.0f, 1.0f, ForceMode::Impulse);

  EXPECT_GT(nearBody->velocity().x, 0.5f);
  EXPECT_GT(nearBody->velocity().y, 0.5f);  // lifted
  EXPECT_LT(farther->velocity().z, -0.1f);
  EXPECT_GT(farther->velocity().y, 0.0f);
  // Falloff: 1.5 m to the near face against 3.5 m.
  EXPECT_GT(Vec3::Magnitude(nearBody->velocity()), 2.0f * Vec3::Magnitude(farther->velocity()));
  EXPECT_LT(Vec3::Magnitude(outside->velocity()), 1e-3f);  // resting, untouched
  EXPECT_EQ(kinematic->velocity(), Vec3::zero);

  const Vector3 kinematicAt = kinematic->transform()->position();
  AdvanceGameSeconds(0.3f);
  EXPECT_GT(nearBody->transform()->position().x, 2.3f);
  EXPECT_NEAR(outside->transform()->position().x, 7.0f, 1e-3f);
  EXPECT_EQ(kinematic->transform()->position(), kinematicAt);
  EXPECT_EQ(wall->transform()->position(), Vector3(0, 1, 3));

  // Without the upward modifier a body level with the blast is pushed flat.
  Rigidbody* flat = BodyBox("Flat", Vector3(0, 10.5f, 2));
  flat->useGravity = false;
  flat->AddExplosionForce(10.0f, Vector3(0, 10.5f, 0), 5.0f, 0.0f, ForceMode::Impulse);
  EXPECT_NEAR(flat->velocity().y, 0.0f, 1e-4f);
  EXPECT_GT(flat->velocity().z, 0.5f);
}

// A collider keeps the bodies above it between contact calls; each change of the hierarchy or
// of the bodies shows in the next answer.
TEST_F(PhysicsBodies, AColliderFindsItsBodyAsTheHierarchyChanges) {
  GameObject* soldier = GameObject::Create("Soldier");
  auto* whole = soldier->AddComponent<Rigidbody>();
  GameObject* arm = GameObject::Create("Arm");
  arm->transform()->SetParent(soldier->transform());
  auto* limb = arm->AddComponent<Rigidbody>();
  BoxCollider* hand = Box("Hand", Vector3(0, 5, 0), Vector3(0.1f));
  hand->transform()->SetParent(arm->transform());
  StepFrames(1);
  EXPECT_EQ(hand->attachedRigidbody(), limb);

  limb->enabled = false;  // the nearest enabled one counts
  EXPECT_EQ(hand->attachedRigidbody(), whole);
  limb->enabled = true;
  EXPECT_EQ(hand->attachedRigidbody(), limb);
  Object::Destroy(limb);
  EXPECT_EQ(hand->attachedRigidbody(), whole);
  StepFrames(1);
  EXPECT_EQ(hand->attachedRigidbody(), whole);

  hand->transform()->SetParent(nullptr);
  EXPECT_EQ(hand->attachedRigidbody(), nullptr);
  auto* own = hand->gameObject()->AddComponent<Rigidbody>();
  EXPECT_EQ(hand->attachedRigidbody(), own);
}

TEST_F(PhysicsBodies, DestroyedObjectsLeaveTheWorld) {
  Floor();
  PhysicsWorld& world = PhysicsWorld::Current();
  std::vector<Rigidbody*> crates;
  for (int i = 0; i < 5; ++i)
    crates.push_back(BodyBox("Crate", Vector3(i * 2.0f, 3, 0)));
  // A body with a child collider, and a static trigger.
  GameObject* child = GameObject::Create("Handle");
  child->transform()->SetParent(crates[0]->transform(), false);
  child->transform()->SetLocalPosition(Vector3(0, 1, 0));
  child->AddComponent<SphereCollider>();
  Box("Zone", Vector3(0, 1, 0), Vector3(3), 0, true);
  AdvanceGameSeconds(1.0f);
  EXPECT_EQ(world.objectCount(), 1 + 5 + 1);

  Object::Destroy(crates[0]->gameObject());
  Object::Destroy(crates[3]->gameObject());
  StepFrames(1);
  EXPECT_EQ(world.objectCount(), 1 + 3 + 1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vec3::down, hit));
  EXPECT_EQ(hit.gameObject()->name, "Floor");
  AdvanceGameSeconds(1.0f);

  // Removing only the body leaves its collider behind as a static one.
  Object::Destroy(crates[1]);
  StepFrames(2);
  EXPECT_EQ(world.objectCount(), 1 + 3 + 1);
  ASSERT_TRUE(Physics::Raycast(Vector3(2, 10, 0), Vec3::down, hit));
  EXPECT_EQ(hit.rigidbody(), nullptr);
  EXPECT_NEAR(hit.point.y, 1.0f, 0.02f);
}

TEST_F(PhysicsBodies, TheSameFramesGiveTheSamePositions) {
  auto run = [&] {
    Floor();
    std::vector<Rigidbody*> stack;
    for (int i = 0; i < 6; ++i) {
      Rigidbody* rb = BodyBox("Box", Vector3(0.13f * i, 0.5f + 1.05f * i, 0.07f * i));
      rb->transform()->SetEulerAngles(Vector3(0, 17.0f * i, 0));
      stack.push_back(rb);
    }
    stack[0]->AddForce(Vector3(30, 0, 10), ForceMode::Impulse);
    AdvanceGameSeconds(3.0f);
    std::vector<Vector3> out;
    for (Rigidbody* rb : stack) {
      out.push_back(rb->transform()->position());
      out.push_back(Quat::EulerAngles(rb->transform()->rotation()));
    }
    return out;
  };
  std::vector<Vector3> first = run();
  Restart();
  std::vector<Vector3> second = run();
  EXPECT_EQ(first, second);
}

TEST_F(PhysicsBodies, KinematicBodiesFollowTheirTransform) {
  Rigidbody* lift = BodyBox("Lift", Vector3(0, 0, 0));
  lift->isKinematic = true;
  Rigidbody* crate = BodyBox("Crate", Vector3(0, 1.05f, 0));
  AdvanceGameSeconds(0.2f);
  for (int i = 0; i < 60; ++i) {
    lift->MovePosition(lift->transform()->position() + Vector3(0, 0.02f, 0));
    StepFrames(1);
  }
  // The crate rides up on the lift instead of falling through it.
  EXPECT_GT(lift->transform()->position().y, 0.9f);
  // The last target of a frame wins: 2 cm per fixed step of 0.02 s is 1 m/s.
  EXPECT_NEAR(lift->velocity().y, 1.0f, 0.05f);
  EXPECT_NEAR(crate->transform()->position().y - lift->transform()->position().y, 1.0f, 0.1f);
}

// A body let go (a ragdoll's bone) and thrown in the same frame keeps the throw: the velocity
// is not lost to the rebuild that makes it dynamic.
TEST_F(PhysicsBodies, AVelocityGivenAsTheBodyIsLetGoIsKept) {
  Rigidbody* bone = BodyBox("Bone", Vector3(0, 5, 0));
  bone->isKinematic = true;
  bone->useGravity = false;
  AdvanceGameSeconds(0.2f);
  bone->isKinematic = false;
  bone->SetVelocity({3, 0, 0});
  AdvanceGameSeconds(0.5f);
  EXPECT_NEAR(bone->velocity().x, 3.0f, 0.1f);
  EXPECT_GT(bone->transform()->position().x, 1.2f);
}

}  // namespace
