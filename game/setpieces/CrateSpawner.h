#pragma once
// A supply drop: the crate lands with its smoke at a given spot and both go after 20 s. The
// soldiers' kill report drops it where the player killed one.
#include "engine/Engine.h"
#include "game/ai/KillReportPartners.h"

class CrateSpawner : public engine::Behaviour, public CrateSpawnerPartner {
  ENGINE_COMPONENT(CrateSpawner, engine::Behaviour)

 public:
  static inline engine::Ref<CrateSpawner> instance;
  engine::Ref<engine::GameObject> Smoke;
  engine::Ref<engine::GameObject> CrateBox;
  float showSeconds = 20.0f;

  static void DeclareOperations(engine::OperationBuilder<CrateSpawner>& ops) {
    ops.Add("HideCrate", &CrateSpawner::HideCrate);
  }

  void Awake() override;
  void SetCratePosition(engine::Vector3 at) override;
  void HideCrate();
};
