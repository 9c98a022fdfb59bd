// The character controller: floors, walls, ledges, steps, slopes, triggers and teleports.
#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using namespace physicstest;

namespace {

class PhysicsCharacter : public PhysicsFixture {
 protected:
  // Moves as a game would each frame: walking at `velocity` with gravity pulling down.
  void Walk(CharacterController* cc, Vector3 velocity, float seconds) {
    const float dt = 1.0f / 60.0f;
    for (float t = 0; t < seconds; t += dt) {
      fall = cc->isGrounded ? -1.0f : fall - 9.81f * dt;
      cc->Move(Vector3(velocity.x, fall, velocity.z) * dt);
      StepFrames(1);
    }
  }
  Vector3 Feet(CharacterController* cc) { return cc->transform()->position(); }
  float fall = 0.0f;
};

TEST_F(PhysicsCharacter, StandsOnTheFloor) {
  Floor();
  CharacterController* cc = Controller(Vector3(0, 0.5f, 0));
  Walk(cc, Vec3::zero, 1.0f);
  EXPECT_TRUE(cc->isGrounded);
  EXPECT_TRUE(cc->collisionFlags & CollisionFlags::Below);
  EXPECT_NEAR(Feet(cc).y, 0.0f, 0.05f);
  // Standing still stays grounded; a move straight up leaves the floor.
  EXPECT_EQ(cc->Move(Vec3::zero), CollisionFlags::Below);
  cc->Move(Vector3(0, 0.5f, 0));
  EXPECT_FALSE(cc->isGrounded);
  EXPECT_NEAR(cc->velocity().y, 0.5f * 60.0f, 1.0f);
}

TEST_F(PhysicsCharacter, SlidesAlongAWallItCannotClimb) {
  Floor();
  Box("Wall", Vector3(3.5f, 1.5f, 0), Vector3(1, 3, 40));  // face at x = 3
  CharacterController* cc = Controller(Vector3(0, 0, 0));
  // Into the wall at 45 degrees: stops at the face, keeps going along it.
  Walk(cc, Vector3(4, 0, 4), 2.0f);
  EXPECT_NEAR(Feet(cc).x, 2.5f, 0.05f);
  EXPECT_GT(Feet(cc).z, 7.0f);
  EXPECT_TRUE(cc->collisionFlags & CollisionFlags::Sides);
  EXPECT_TRUE(cc->isGrounded);
  // Straight at it for a while: no creeping up the face.
  Walk(cc, Vector3(5, 0, 0), 1.0f);
  EXPECT_NEAR(Feet(cc).x, 2.5f, 0.05f);
  EXPECT_NEAR(Feet(cc).y, 0.0f, 0.05f);
}

TEST_F(PhysicsCharacter, FallsOffALedge) {
  Box("Ledge", Vector3(-5, -0.5f, 0), Vector3(10, 1, 10));  // ends at x = 0
  Box("Below", Vector3(0, -10.5f, 0), Vector3(40, 1, 40));
  CharacterController* cc = Controller(Vector3(-2, 0, 0));
  Walk(cc, Vector3(3, 0, 0), 0.3f);
  EXPECT_TRUE(cc->isGrounded);
  Walk(cc, Vector3(3, 0, 0), 0.8f);
  EXPECT_FALSE(cc->isGrounded);
  EXPECT_LT(Feet(cc).y, -0.5f);
  Walk(cc, Vec3::zero, 2.0f);
  EXPECT_TRUE(cc->isGrounded);
  EXPECT_NEAR(Feet(cc).y, -10.0f, 0.05f);
}

TEST_F(PhysicsCharacter, ClimbsStepsUpToTheStepOffset) {
  struct Case {
    float rise;
    bool climbs;
  } cases[] = {{0.1f, true}, {0.25f, true}, {0.45f, false}, {1.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rise);
    Restart();
    Floor();
    Box("Step", Vector3(4, c.rise * 0.5f, 0), Vector3(4, c.rise, 4));  // from x = 2
    CharacterController* cc = Controller(Vector3(0, 0, 0));
    fall = 0;
    Walk(cc, Vector3(3, 0, 0), 1.5f);
    if (c.climbs) {
      EXPECT_GT(Feet(cc).x, 3.0f);
      EXPECT_NEAR(Feet(cc).y, c.rise, 0.05f);
      EXPECT_TRUE(cc->isGrounded);
    } else {
      EXPECT_NEAR(Feet(cc).x, 1.5f, 0.05f);
      EXPECT_NEAR(Feet(cc).y, 0.0f, 0.05f);
    }
  }
}

TEST_F(PhysicsCharacter, WalksUpGentleSlopesOnly) {
  struct Case {
    float degrees;
    bool climbs;
  } cases[] = {{20.0f, true}, {35.0f, true}, {60.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    Restart();
    Floor();
    // A long ramp rising along +x from x = 2.
    BoxCollider* ramp = Box("Ramp", Vector3(0), Vector3(20, 1, 6));
    const float a = c.degrees * Mathf::Deg2Rad;
    ramp->transform()->SetRotation(Quat::Euler(0, 0, c.degrees));
    ramp->transform()->SetPosition(Vector3(2 + 10 * std::cos(a) + 0.5f * std::sin(a),
                                           10 * std::sin(a) - 0.5f * std::cos(a), 0));
    CharacterController* cc = Controller(Vector3(0, 0, 0));
    fall = 0;
    Walk(cc, Vector3(3, 0, 0), 2.0f);
    if (c.climbs) {
      EXPECT_GT(Feet(cc).y, 1.0f);
    } else {
      EXPECT_LT(Feet(cc).y, 0.35f);
      EXPECT_LT(Feet(cc).x, 2.6f);
    }
  }
}

TEST_F(PhysicsCharacter, TriggersDoNotBlockButSolidBodiesDo) {
  Floor();
  Box("Zone", Vector3(2, 1.05f, 0), Vector3(1, 2, 4), 0, true);
  BodyBox("Crate", Vector3(6, 0.5f, 0), 50.0f);
  CharacterController* cc = Controller(Vector3(0, 0, 0));
  Walk(cc, Vector3(3, 0, 0), 1.5f);
  EXPECT_GT(Feet(cc).x, 4.0f);  // straight through the trigger
  Walk(cc, Vector3(3, 0, 0), 0.5f);
  EXPECT_LT(Feet(cc).x, 5.05f);  // the crate's face is at 5.5, the capsule 0.5 wide
  // The controller is a collider in its own right: shots find it.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Feet(cc) + Vector3(0, 1, -5), Vec3::forward, hit, 10.0f));
  EXPECT_EQ(hit.collider, cc);
  EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
}

TEST_F(PhysicsCharacter, RefusesTeleportsWhileEnabled) {
  Floor();
  CharacterController* cc = Controller(Vector3(0, 0, 0));
  Walk(cc, Vector3(2, 0, 0), 0.5f);
  const Vector3 here = Feet(cc);

  cc->transform()->SetPosition(Vector3(10, 0, 10));
  StepFrames(1);
  EXPECT_NEAR(Vec3::Distance(Feet(cc), here), 0.0f, 1e-4f);
  // Move also starts from where the controller really is.
  cc->transform()->SetPosition(Vector3(10, 0, 10));
  cc->Move(Vector3(0.1f, 0, 0));
  EXPECT_NEAR(Feet(cc).x, here.x + 0.1f, 1e-3f);
  EXPECT_LT(Feet(cc).z, 1.0f);
  // Turning is allowed.
  cc->transform()->SetEulerAngles(Vector3(0, 90, 0));
  StepFrames(1);
  EXPECT_NEAR(cc->transform()->eulerAngles().y, 90.0f, 1e-3f);

  // The game's way: disable, place, enable.
  cc->enabled = false;
  cc->transform()->SetPosition(Vector3(10, 0, 10));
  cc->enabled = true;
  StepFrames(1);
  EXPECT_NEAR(Vec3::Distance(Feet(cc), Vector3(10, 0, 10)), 0.0f, 1e-4f);
  Walk(cc, Vector3(0, 0, 2), 0.5f);
  EXPECT_NEAR(Feet(cc).z, 11.0f, 0.1f);
  EXPECT_TRUE(cc->isGrounded);
}

// Standing still, a controller sweeps the same short probe under its feet every frame; it
// must still notice each way the ground can change under it, and stand again once it is back.
TEST_F(PhysicsCharacter, StandingStillNoticesTheGroundChanging) {
  struct Case {
    const char* what;
    void (*change)(BoxCollider* ground, CharacterController* cc);
    bool body = false;
  };
  const Case cases[] = {
      {"lowered",
       [](BoxCollider* g, CharacterController*) { g->transform()->Translate(Vector3(0, -1, 0)); }},
      {"thinned", [](BoxCollider* g, CharacterController*) { g->size = Vector3(4, 0.2f, 4); }},
      {"switched off", [](BoxCollider* g, CharacterController*) { g->enabled = false; }},
      {"its layer ignored",
       [](BoxCollider* g, CharacterController* cc) {
         g->gameObject()->layer = 12;
         cc->gameObject()->layer = 13;
         Physics::IgnoreLayerCollision(12, 13);
       }},
      {"a body that slides away",
       [](BoxCollider* g, CharacterController*) {
         g->GetComponent<Rigidbody>()->SetVelocity(Vector3(20, 0, 0));
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    fall = 0.0f;
    Floor();
    // A 4 m block whose top is 1 m above the floor.
    BoxCollider* ground = Box("Block", Vector3(0, 0.5f, 0), Vector3(4, 1, 4));
    if (c.body) {
      // Held clear of the floor, free only along x.
      ground->transform()->SetPosition(Vector3(0, 0.55f, 0));
      auto* rb = ground->gameObject()->AddComponent<Rigidbody>();
      rb->mass = 500.0f;
      rb->useGravity = false;
      rb->constraints = FreezeRotation | FreezePositionY | FreezePositionZ;
    }
    CharacterController* cc = Controller(Vector3(0, c.body ? 1.15f : 1.1f, 0));
    Walk(cc, Vec3::zero, 0.5f);
    ASSERT_TRUE(cc->isGrounded);
    const float top = Feet(cc).y;
    Walk(cc, Vec3::zero, 0.2f);
    EXPECT_FLOAT_EQ(Feet(cc).y, top);

    c.change(ground, cc);
    Walk(cc, Vec3::zero, 1.0f);
    EXPECT_LT(Feet(cc).y, top - 0.3f);
  }
}

TEST_F(PhysicsCharacter, SimpleMoveWalksWithGravity) {
  Floor();
  CharacterController* cc = Controller(Vector3(0, 1, 0));
  for (int i = 0; i < 120; ++i) {
    cc->SimpleMove(Vector3(1, 0, 0));
    StepFrames(1);
  }
  EXPECT_TRUE(cc->isGrounded);
  EXPECT_NEAR(Feet(cc).y, 0.0f, 0.05f);
  EXPECT_NEAR(Feet(cc).x, 2.0f, 0.1f);
  EXPECT_NEAR(cc->velocity().x, 1.0f, 0.05f);
}

}  // namespace
