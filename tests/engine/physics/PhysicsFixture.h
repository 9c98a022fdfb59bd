#pragma once
// Small scenes for the physics tests: boxes, spheres, bodies and a recording behaviour.
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineTest.h"

namespace physicstest {

using namespace engine;

// Counts the contact calls an object receives and remembers who came.
class ContactRecorder : public Behaviour {
  ENGINE_COMPONENT(ContactRecorder, Behaviour)

 public:
  int enters = 0, stays = 0, exits = 0, collisions = 0;
  std::vector<std::string> log;  // "enter:Name", "exit:Name", "hit:Name"
  Collision lastCollision;
  void OnTriggerEnter(Collider* other) override {
    ++enters;
    log.push_back("enter:" + other->name());
  }
  void OnTriggerStay(Collider*) override { ++stays; }
  void OnTriggerExit(Collider* other) override {
    ++exits;
    log.push_back("exit:" + other->name());
  }
  void OnCollisionEnter(const Collision& c) override {
    ++collisions;
    log.push_back("hit:" + c.gameObject->name);
    lastCollision = c;
  }
};

class PhysicsFixture : public enginetest::EngineTest {
 protected:
  BoxCollider* Box(const std::string& name, Vector3 pos, Vector3 size, int layer = 0,
                   bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    go->transform()->SetPosition(pos);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return box;
  }
  SphereCollider* Sphere(const std::string& name, Vector3 pos, float radius, int layer = 0,
                         bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    go->transform()->SetPosition(pos);
    auto* s = go->AddComponent<SphereCollider>();
    s->radius = radius;
    s->isTrigger = trigger;
    return s;
  }
  // A unit box with a dynamic body.
  Rigidbody* BodyBox(const std::string& name, Vector3 pos, float mass = 1.0f) {
    BoxCollider* box = Box(name, pos, Vector3(1));
    auto* rb = box->gameObject()->AddComponent<Rigidbody>();
    rb->mass = mass;
    return rb;
  }
  // A wide floor whose top is at y = 0.
  BoxCollider* Floor(float halfWidth = 20.0f) {
    return Box("Floor", Vector3(0, -0.5f, 0), Vector3(2 * halfWidth, 1, 2 * halfWidth));
  }
  // A player-sized controller standing with its feet at `feet`.
  CharacterController* Controller(Vector3 feet) {
    GameObject* go = GameObject::Create("Player");
    go->transform()->SetPosition(feet);
    auto* cc = go->AddComponent<CharacterController>();
    cc->center = Vector3(0, 1, 0);
    return cc;
  }
};

}  // namespace physicstest
