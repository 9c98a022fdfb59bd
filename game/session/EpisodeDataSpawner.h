#pragma once
// Switches the environment parts of a gameplay scene on and brings in the shared player
// controls ("Controller", loaded beside the scene) on the first frame.
#include <memory>
#include <vector>

#include "engine/Engine.h"

class EpisodeDataSpawner : public engine::Behaviour {
  ENGINE_COMPONENT(EpisodeDataSpawner, engine::Behaviour)

 public:
  static inline engine::Ref<EpisodeDataSpawner> Instance;
  static constexpr const char* kControllerScene = "Controller";

  engine::Ref<engine::GameObject> env;
  engine::Ref<engine::GameObject> Vehicles;
  // The level's two drivable vehicles, swapped in where a parked dummy of their kind stands.
  engine::Ref<engine::GameObject> MonsterTruckCarController, JeepCarController;
  bool onStart = false;
  std::vector<engine::Ref<engine::GameObject>> envObj;
  bool StartLoadingController = true;
  std::shared_ptr<engine::AsyncOperation> async;

  static void DeclareOperations(engine::OperationBuilder<EpisodeDataSpawner>& ops) {
    ops.Add("EnvObj", &EpisodeDataSpawner::EnvObj);
    ops.Add("VehiclesOn", &EpisodeDataSpawner::VehiclesOn);
  }

  void Awake() override;
  void Update() override;
  void EnvObj();
  void VehiclesOn();
};
