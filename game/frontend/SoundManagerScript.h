#pragma once
// The sound façade every screen and gameplay component plays through: music tracks, button and
// coin sounds, voice lines and death sounds, gated by the music and sound switches. One object
// for the whole run.
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "game/GameConstants.h"

namespace engine {
class AudioSource;
}

class SoundManagerScript : public engine::Behaviour {
  ENGINE_COMPONENT(SoundManagerScript, engine::Behaviour)

 public:
  static constexpr int kExecutionOrder = game::exec_order::kSoundManager;
  static inline engine::Ref<SoundManagerScript> Instance;

  bool isMusic = true;
  bool isSound = true;
  engine::Ref<engine::AudioSource> musicSource;
  engine::Ref<engine::AudioSource> soundSource;
  engine::AudioClipPtr mainMenuMusic, gameplayMusic, gameplayCompletedMusic, gameplayFailedMusic;
  std::vector<engine::AudioClipPtr> btnClickSFX;
  engine::AudioClipPtr coinsSFX;
  std::vector<engine::AudioClipPtr> otherSFX, deathSFX;
  std::vector<engine::AudioClipPtr> atMissionComlpete, atMissionFailed, atEnemyKill, atReloading,
      atGrenade, atHeadshots, atStart;

  static void DeclareOperations(engine::OperationBuilder<SoundManagerScript>& ops);

  void Awake() override;

  void TriggerMusic(int musicID);
  void TriggerBtnSFX(int sfxID);
  void TriggerCoinSFX();
  void TriggerOtherSFX(int id);
  void TriggerAtEnemyKillVO();
  void TriggerAtReloadingVO() { PlayRandomLine(atReloading); }
  void TriggerAtGrenadeThrowVO() { PlayRandomLine(atGrenade); }
  void TriggerHeadshot() { PlayRandomLine(atHeadshots); }
  void TriggerAtMissionComplteVO() { PlayRandomLine(atMissionComlpete); }
  void TriggerAtMissionFailedVO() { PlayRandomLine(atMissionFailed); }
  void TriggerHumanDeathSFX() { PlayRandomLine(deathSFX); }
  // The mission-start voice line.
  void TriggerATStartVO() { PlayRandomLine(atStart); }

 private:
  void PlayRandomLine(const std::vector<engine::AudioClipPtr>& lines, float volume = 1.0f);
};
