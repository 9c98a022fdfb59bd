#pragma once
// An authoring aid: wires a soldier's bones as hit boxes of its health and hands the health
// its ragdoll. Runs when enabled; the Space key runs the bone pass again.
#include <string>

#include "engine/Engine.h"

class HealthPlacer : public engine::Behaviour {
  ENGINE_COMPONENT(HealthPlacer, engine::Behaviour)

 public:
  std::string Tag = "HitBox";

  void OnEnable() override;
  void Update() override;

  void PlaceBones();
};
