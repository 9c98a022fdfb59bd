#pragma once
// The injection the drawn weapon shows while a first-aid kit is used: its clip and sound, and
// the short melee ray of the shot component a moment into it.
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class Animation;
class AudioSource;
}  // namespace engine
class raycastfire;

class InsulinHandlerScript : public engine::Behaviour {
  ENGINE_COMPONENT(InsulinHandlerScript, engine::Behaviour)

 public:
  engine::AudioClipPtr attackSound;
  engine::Ref<engine::AudioSource> myAudioSource;
  std::vector<engine::AnimationClip> attackAnims;
  engine::Ref<engine::Transform> rayfirer;
  engine::Ref<raycastfire> weaponfirer;
  engine::Ref<engine::Animation> myanimation;
  float firedelay = 0.2f;

  static void DeclareOperations(engine::OperationBuilder<InsulinHandlerScript>& ops);

  void Awake() override;
  void melee();

 private:
  engine::Routine FireLater();
};
