#pragma once
// Slow motion at victory and in story set pieces, and its recovery to normal speed.
#include "engine/Engine.h"

class playercontroller;

class SlomoTimeManagerScript : public engine::Behaviour {
  ENGINE_COMPONENT(SlomoTimeManagerScript, engine::Behaviour)

 public:
  static inline engine::Ref<SlomoTimeManagerScript> Instance;
  // Recovery is enabled (false until StartTime()).
  static inline bool isTime = false;

  engine::Ref<engine::GameObject> player;
  float slowDownFactor = 0.05f;
  float slowDownLength = 2.0f;

  static void DeclareOperations(engine::OperationBuilder<SlomoTimeManagerScript>& ops) {
    ops.Add("StopTime", &SlomoTimeManagerScript::StopTime);
    ops.Add("StartTime", &SlomoTimeManagerScript::StartTime);
  }

  void Awake() override;
  void Update() override;

  // Callable with or without a manager in the scene: it works on the time scale alone.
  static void DoSlowMotion();
  void StopTime();
  void StartTime();

 private:
  engine::Ref<playercontroller> playerController_;
};
