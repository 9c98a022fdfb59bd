#pragma once
// Shows one of three plane groups per visit, in turn, remembering the next in "planeSpawn".
#include <vector>

#include "engine/Engine.h"

class PlaneSpawner : public engine::Behaviour {
  ENGINE_COMPONENT(PlaneSpawner, engine::Behaviour)

 public:
  static constexpr const char* kPlaneSpawnKey = "planeSpawn";
  std::vector<engine::Ref<engine::GameObject>> Plane_0, Plane_1, Plane_2;

  static void DeclareOperations(engine::OperationBuilder<PlaneSpawner>& ops) {
    ops.Add("setPlaneOn", &PlaneSpawner::setPlaneOn);
  }

  void Awake() override;
  void setPlaneOn(int stored);
};
