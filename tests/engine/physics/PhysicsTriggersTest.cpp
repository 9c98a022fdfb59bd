// Trigger volumes and collision calls: one enter and one exit per passage, for every kind of
// thing that walks through, and an exit when the walker goes away inside.
#include <algorithm>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using namespace physicstest;

namespace {

// Walks its object along +x at a steady speed, the way each kind of mover moves.
class Walker : public Behaviour {
  ENGINE_COMPONENT(Walker, Behaviour)

 public:
  float speed = 3.0f;
  void Update() override {
    Vector3 step(speed * Time::deltaTime(), 0, 0);
    if (auto* cc = GetComponent<CharacterController>()) {
      if (cc->enabled) cc->Move(step);
    } else if (auto* rb = GetComponent<Rigidbody>(); rb && rb->isKinematic) {
      rb->MovePosition(transform()->position() + step);
    } else {
      transform()->Translate(step, Transform::Space::World);
    }
  }
};

class PhysicsTriggers : public PhysicsFixture {
 protected:
  // A 2 m trigger box around x = 0; walkers start at x = -5.
  ContactRecorder* Volume() {
    // Held just clear of the floor: static triggers touching static geometry fire too.
    BoxCollider* zone = Box("Zone", Vector3(0, 1.05f, 0), Vector3(2, 2, 2), 0, true);
    return zone->gameObject()->AddComponent<ContactRecorder>();
  }
  enum class Mover { Controller, KinematicBody, PlainCollider };
  GameObject* MakeWalker(Mover kind) {
    GameObject* go = nullptr;
    if (kind == Mover::Controller) {
      Floor();
      auto* cc = Controller(Vector3(-5, 0, 0));
      cc->height = 1.8f;
      cc->radius = 0.3f;
      cc->center = Vector3(0, 0.9f, 0);
      go = cc->gameObject();
    } else {
      go = Sphere("Player", Vector3(-5, 1, 0), 0.3f)->gameObject();
      if (kind == Mover::KinematicBody) go->AddComponent<Rigidbody>()->isKinematic = true;
    }
    go->AddComponent<Walker>();
    go->AddComponent<ContactRecorder>();
    return go;
  }
};

TEST_F(PhysicsTriggers, OneEnterAndOneExitPerPassage) {
  for (Mover kind : {Mover::Controller, Mover::KinematicBody, Mover::PlainCollider}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Restart();
    ContactRecorder* zone = Volume();
    GameObject* walker = MakeWalker(kind);
    auto* seen = walker->GetComponent<ContactRecorder>();

    AdvanceGameSeconds(1.0f);  // x = -2: short of the box
    EXPECT_EQ(zone->enters, 0);
    AdvanceGameSeconds(1.0f);  // inside
    EXPECT_EQ(zone->enters, 1);
    EXPECT_EQ(zone->exits, 0);
    EXPECT_GT(zone->stays, 0);
    AdvanceGameSeconds(2.0f);  // out the far side at x = 4
    EXPECT_GT(walker->transform()->position().x, 3.0f);
    EXPECT_EQ(zone->enters, 1);
    EXPECT_EQ(zone->exits, 1);
    EXPECT_EQ(zone->log, (std::vector<std::string>{"enter:Player", "exit:Player"}));
    // Both sides hear of it.
    EXPECT_EQ(seen->log, (std::vector<std::string>{"enter:Zone", "exit:Zone"}));
  }
}

TEST_F(PhysicsTriggers, LeavingInsideTheVolumeEndsThePair) {
  enum class Leave { DisableCollider, DeactivateObject, Destroy };
  for (Leave how : {Leave::DisableCollider, Leave::DeactivateObject, Leave::Destroy}) {
    SCOPED_TRACE(static_cast<int>(how));
    Restart();
    ContactRecorder* zone = Volume();
    GameObject* walker = MakeWalker(Mover::Controller);
    auto* seen = walker->GetComponent<ContactRecorder>();
    AdvanceGameSeconds(1.6f);
    ASSERT_EQ(zone->enters, 1);
    ASSERT_EQ(seen->enters, 1);

    switch (how) {
      case Leave::DisableCollider:
        walker->GetComponent<CharacterController>()->enabled = false;
        break;
      case Leave::DeactivateObject:
        walker->SetActive(false);
        break;
      case Leave::Destroy:
        Object::Destroy(walker);
        break;
    }
    StepFrames(3);
    EXPECT_EQ(zone->exits, 1);
    EXPECT_EQ(zone->log.back(), "exit:Player");
    if (how == Leave::DisableCollider) {
      // The one that went away is not told; the one that stays is.
      EXPECT_EQ(seen->exits, 0);
      walker->GetComponent<CharacterController>()->enabled = true;
      StepFrames(2);
      EXPECT_EQ(zone->enters, 2);
    }
    const int stays = zone->stays;
    StepFrames(3);
    if (how != Leave::DisableCollider) {
      EXPECT_EQ(zone->stays, stays);
    }
  }
}

TEST_F(PhysicsTriggers, TheVolumeGoingAwayTellsTheOneInside) {
  ContactRecorder* zone = Volume();
  GameObject* walker = MakeWalker(Mover::Controller);
  auto* seen = walker->GetComponent<ContactRecorder>();
  AdvanceGameSeconds(1.6f);
  ASSERT_EQ(seen->enters, 1);
  Object::Destroy(zone->gameObject());
  StepFrames(2);
  EXPECT_EQ(seen->exits, 1);
  EXPECT_EQ(seen->log.back(), "exit:Zone");
}

TEST_F(PhysicsTriggers, AFallingGrenadeCrossesAVolume) {
  ContactRecorder* zone = Volume();
  GameObject* grenade = Sphere("Grenade", Vector3(0, 6, 0), 0.1f)->gameObject();
  grenade->AddComponent<Rigidbody>()->mass = 0.4f;
  AdvanceGameSeconds(1.0f);  // about 4.9 m of fall: in the volume (top at y = 2)
  EXPECT_EQ(zone->enters, 1);
  EXPECT_EQ(zone->log.front(), "enter:Grenade");
  AdvanceGameSeconds(0.5f);
  EXPECT_LT(grenade->transform()->position().y, -1.0f);
  EXPECT_EQ(zone->exits, 1);
}

TEST_F(PhysicsTriggers, ALandingBodyCallsCollisionEnterOnceOnBothSides) {
  auto* floorLog = Floor()->gameObject()->AddComponent<ContactRecorder>();
  Rigidbody* crate = BodyBox("Crate", Vector3(0, 3, 0), 2.0f);
  auto* crateLog = crate->gameObject()->AddComponent<ContactRecorder>();
  AdvanceGameSeconds(2.0f);
  EXPECT_EQ(crateLog->collisions, 1);
  EXPECT_EQ(floorLog->collisions, 1);
  EXPECT_EQ(crateLog->log.front(), "hit:Floor");
  EXPECT_EQ(floorLog->log.front(), "hit:Crate");
  const Collision& c = crateLog->lastCollision;
  EXPECT_EQ(c.rigidbody, nullptr);
  ASSERT_FALSE(c.contacts.empty());
  EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-3f);
  // One fixed step of travel at most into the floor.
  EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.15f);
  // It met the floor after 2.5 m of fall, at about sqrt(2 g h) = 7 m/s.
  EXPECT_NEAR(c.relativeVelocity.y, 7.0f, 0.4f);
  EXPECT_EQ(floorLog->lastCollision.rigidbody, crate);
  EXPECT_EQ(crateLog->enters, 0);
}

// A volume resting on the ground with nothing moving (a spawn point, a pickup) stays in touch
// step after step; each way the scene can part the two still ends the pair, even by a hair
// (their bounds still overlap), and bringing them back together starts a new one.
TEST_F(PhysicsTriggers, ARestingVolumeHearsEveryChangeOfWhatItRestsOn) {
  struct Case {
    const char* what;
    void (*part)(BoxCollider* zone, BoxCollider* ground);
    void (*rejoin)(BoxCollider* zone, BoxCollider* ground);
  };
  const Case cases[] = {
      {"the volume lifted",
       [](BoxCollider* z, BoxCollider*) { z->transform()->Translate(Vector3(0, 0.07f, 0)); },
       [](BoxCollider* z, BoxCollider*) { z->transform()->Translate(Vector3(0, -0.07f, 0)); }},
      {"the ground lowered",
       [](BoxCollider*, BoxCollider* g) { g->transform()->Translate(Vector3(0, -0.07f, 0)); },
       [](BoxCollider*, BoxCollider* g) { g->transform()->Translate(Vector3(0, 0.07f, 0)); }},
      {"the ground thinned", [](BoxCollider*, BoxCollider* g) { g->size = Vector3(40, 0.2f, 40); },
       [](BoxCollider*, BoxCollider* g) { g->size = Vector3(40, 1, 40); }},
      {"their layers ignored",
       [](BoxCollider* z, BoxCollider* g) {
         z->gameObject()->layer = 12;
         g->gameObject()->layer = 13;
         Physics::IgnoreLayerCollision(12, 13);
       },
       [](BoxCollider*, BoxCollider*) { Physics::IgnoreLayerCollision(12, 13, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    BoxCollider* ground = Floor();
    // Sunk 5 cm into the floor.
    BoxCollider* zone = Box("Zone", Vector3(0, 0.95f, 0), Vector3(2, 2, 2), 0, true);
    auto* rec = zone->gameObject()->AddComponent<ContactRecorder>();
    StepFrames(10);
    ASSERT_EQ(rec->enters, 1);
    const int stays = rec->stays;
    const long steps = PhysicsWorld::Current().stepCount();
    StepFrames(30);
    EXPECT_EQ(rec->stays - stays, PhysicsWorld::Current().stepCount() - steps);

    c.part(zone, ground);
    StepFrames(2);
    EXPECT_EQ(rec->exits, 1);
    const int staysApart = rec->stays;
    StepFrames(10);
    EXPECT_EQ(rec->stays, staysApart);
    EXPECT_EQ(rec->enters, 1);

    c.rejoin(zone, ground);
    StepFrames(2);
    EXPECT_EQ(rec->enters, 2);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"enter:Floor", "exit:Floor", "enter:Floor"}));
  }
}

// A kinematic body standing in a volume (a soldier on a pickup) is not looked at again while
// it stands still; one of its parts leaving on its own, while the rest stays in, still ends
// that part's pair at the next step.
TEST_F(PhysicsTriggers, AStandingBodyInAVolumeHearsAPartLeaveOnItsOwn) {
  struct Case {
    const char* what;
    void (*leave)(BoxCollider* arm);
    void (*back)(BoxCollider* arm);
  };
  const Case cases[] = {
      {"the arm moved inside the body",
       [](BoxCollider* a) { a->transform()->SetLocalPosition(Vector3(3, 0, 0)); },
       [](BoxCollider* a) { a->transform()->SetLocalPosition(Vector3(0.5f, 0, 0)); }},
      {"the arm's centre moved off", [](BoxCollider* a) { a->center = Vector3(2.5f, 0, 0); },
       [](BoxCollider* a) { a->center = Vector3(0, 0, 0); }},
  };
  auto count = [](const ContactRecorder* r, const std::string& entry) {
    return std::count(r->log.begin(), r->log.end(), entry);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    ContactRecorder* zone = Volume();
    GameObject* soldier = GameObject::Create("Soldier");
    soldier->transform()->SetPosition(Vector3(0, 1, 0));
    soldier->AddComponent<Rigidbody>()->isKinematic = true;
    BoxCollider* chest = Box("Chest", Vector3(0, 1, 0), Vector3(0.4f, 0.4f, 0.4f));
    chest->transform()->SetParent(soldier->transform(), true);
    BoxCollider* arm = Box("Arm", Vector3(0.5f, 1, 0), Vector3(0.2f, 0.2f, 0.2f));
    arm->transform()->SetParent(soldier->transform(), true);
    StepFrames(10);
    ASSERT_EQ(zone->enters, 2);
    const int stays = zone->stays;
    const long steps = PhysicsWorld::Current().stepCount();
    StepFrames(30);
    EXPECT_EQ(zone->stays - stays, 2 * (PhysicsWorld::Current().stepCount() - steps));

    c.leave(arm);
    StepFrames(2);
    EXPECT_EQ(count(zone, "exit:Arm"), 1);
    c.back(arm);
    StepFrames(2);
    EXPECT_EQ(count(zone, "enter:Arm"), 2);
    EXPECT_EQ(count(zone, "enter:Chest"), 1);
    EXPECT_EQ(count(zone, "exit:Chest"), 0);
  }
}

TEST_F(PhysicsTriggers, IgnoredLayersNeitherTriggerNorCollide) {
  ContactRecorder* zone = Volume();
  zone->gameObject()->layer = 12;
  GameObject* walker = MakeWalker(Mover::PlainCollider);
  walker->layer = 13;
  Physics::IgnoreLayerCollision(12, 13);
  AdvanceGameSeconds(2.0f);
  EXPECT_EQ(zone->enters, 0);
  // Restored later in the passage: the volume notices it from then on.
  Physics::IgnoreLayerCollision(12, 13, false);
  StepFrames(2);
  EXPECT_EQ(zone->enters, 1);
}

}  // namespace
