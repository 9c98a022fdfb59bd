#pragma once
// The reward box's opening: a sound, the drop and the opening by animation triggers, dust and
// god rays on the animation's events, and finally the reward screen.
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

class RewardsBox_Script : public engine::Behaviour {
  ENGINE_COMPONENT(RewardsBox_Script, engine::Behaviour)

 public:
  engine::AudioClipPtr BoxStartSound, OpenSound;
  engine::Ref<engine::GameObject> Partical_GodRays, Partical_Dust;
  engine::Ref<engine::GameObject> RewardScreen;
  // Real-time waits: the results around the box stand still in game time.
  float startDelay = 0.7f;
  float openDelay = 3.0f;

  static void DeclareOperations(engine::OperationBuilder<RewardsBox_Script>& ops) {
    ops.Add("StartDropParticlesEvent", &RewardsBox_Script::StartDropParticlesEvent);
    ops.Add("StopAndClearDropParticlesEvent", &RewardsBox_Script::StopAndClearDropParticlesEvent);
    ops.Add("BoxIsOpenedEvent", &RewardsBox_Script::BoxIsOpenedEvent);
  }

  void Start() override;
  void StartDropParticlesEvent();
  void StopAndClearDropParticlesEvent();
  void BoxIsOpenedEvent();

 private:
  engine::Routine Sequence();
  engine::Ref<engine::Animator> anim_;
  engine::Ref<engine::AudioSource> audio_;
  bool opened_ = false;
};
