#pragma once
// A spent case thrown from the breech: it flies, bounces and lies where it fell until it is
// cleared away. Once it has lain still a moment it is fixed where it lies (its body turns
// kinematic), so that for the rest of its short life the physics step no longer solves its
// contact with the floor or with the cases lying round it; it looks the same.
#include "engine/Engine.h"

namespace engine {
class Rigidbody;
}

class SpentCase : public engine::Behaviour {
  ENGINE_COMPONENT(SpentCase, engine::Behaviour)

 public:
  // Slower than this (metres and radians a second) counts as lying still...
  float restSpeed = 0.05f;
  // ...for this long (game seconds).
  float restSeconds = 0.2f;

  void Awake() override;
  void Update() override;

 private:
  engine::Rigidbody* body_ = nullptr;  // its own, which lives as long as it does
  float still_ = 0.0f;
};
