#pragma once
// The screen distortion that flashes for a few seconds when the player kills a soldier. A kill
// while it plays does not restart it.
#include "engine/Engine.h"
#include "game/ai/KillReportPartners.h"

class distortion_effect : public engine::Behaviour, public DistortionEffectPartner {
  ENGINE_COMPONENT(distortion_effect, engine::Behaviour)

 public:
  static inline engine::Ref<distortion_effect> Instance;

  engine::Ref<engine::GameObject> Effect;
  float _stopAfter = 3.0f;
  bool isActive = false;
  // Times it has started (for tests and the transcript).
  int plays = 0;

  static void DeclareOperations(engine::OperationBuilder<distortion_effect>& ops);

  void Awake() override;
  void playEffect();
  void StopEffect();
  void StopAfter() { Invoke("StopEffect", _stopAfter); }

  // The kill report's view of it.
  bool IsPlaying() const override { return isActive; }
  void PlayAt(engine::Vector3 position) override;
};
