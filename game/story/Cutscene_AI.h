#pragma once
// A cutscene actor that walks to its point over the navigation mesh when the level starts.
#include "engine/Engine.h"

namespace engine {
class NavMeshAgent;
}

class Cutscene_AI : public engine::Behaviour {
  ENGINE_COMPONENT(Cutscene_AI, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> PlayerPoint;
  engine::Ref<engine::NavMeshAgent> NMA;

  void Start() override;
};
