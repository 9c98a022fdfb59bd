#pragma once
// The game's intro: its camera animation and sounds (the menu music stays quiet meanwhile),
// then the episode scene of the chosen episode.
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

class GameIntroHandlerScript : public engine::Behaviour {
  ENGINE_COMPONENT(GameIntroHandlerScript, engine::Behaviour)

 public:
  engine::Ref<engine::Animator> camAnimator;
  bool isSwitchScene = false;
  engine::Ref<engine::AudioSource> toDisableaudioSource;
  engine::Ref<engine::AudioSource> toEnableaudioSource;
  engine::AudioClipPtr jumpSFX;
  engine::Ref<engine::GameObject> SoundHandler;
  engine::Ref<GameIntroHandlerScript> GI;

  // The scene the intro leads to for an episode index (0 leads to "Episode_1").
  static std::string EpisodeSceneFor(int episode);

  static void DeclareOperations(engine::OperationBuilder<GameIntroHandlerScript>& ops);

  void OnEnable() override;
  void TriggerCamAnimation(std::string trigger);
  void TriggerGamePlayScene();
  void DoDisableAudioSource();
  void TriggerJumpSFX();
};
