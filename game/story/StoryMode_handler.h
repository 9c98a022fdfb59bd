#pragma once
// The story level's objective kind, and the two bomb sequences that scene events start: the
// plant (hide the controls while planting, then hold out until it blows) and the stand-alone
// bomb timer.
#include "engine/Engine.h"
#include "game/story/StoryModeType.h"

class weaponselector;

class StoryMode_handler : public engine::Behaviour {
  ENGINE_COMPONENT(StoryMode_handler, engine::Behaviour)

 public:
  static inline engine::Ref<StoryMode_handler> Instance;

  StoryModeType CurrentMode = StoryModeType::OtherMode;
  float _BlastAfter = 150.0f;
  float _diffuseBefore = 150.0f;
  engine::Ref<engine::GameObject> Planing_Anim;
  engine::Ref<engine::GameObject> BombBlast;
  engine::Ref<weaponselector> wSelector;

  // Where the plant sequence is, for the HUD and the autopilot: 0 not started, 1 planting,
  // 2 holding out, 3 blown.
  int plantStage = 0;

  static void DeclareOperations(engine::OperationBuilder<StoryMode_handler>& ops);

  void Awake() override { Instance = this; }
  void Start() override;

  void BlastDaBomb();
  void DiffueseBefore();

 private:
  engine::Routine PlantRoutine();
  engine::Routine BombTimerRoutine();
};
