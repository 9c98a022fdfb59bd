/*
 * Switches the menu's sound object off when the intro is enabled and keeps a reference so that it
 * can be woken later. The registered operations trigger the camera animation, play the jump sound
 * and swap one audio source for another. TriggerGamePlayScene ends the intro by waking the sound
 * object and loading the chosen episode's scene.
 */
#include "game/story/GameIntroHandlerScript.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/frontend/SoundManagerScript.h"
#include "game/profile/MMDataPersistenceHolderScript.h"

using namespace engine;

void GameIntroHandlerScript::DeclareOperations(OperationBuilder<GameIntroHandlerScript>& ops) {
  ops.Add("TriggerCamAnimation", &GameIntroHandlerScript::TriggerCamAnimation);
  ops.Add("TriggerGamePlayScene", &GameIntroHandlerScript::TriggerGamePlayScene);
  ops.Add("DoDisableAudioSource", &GameIntroHandlerScript::DoDisableAudioSource);
  ops.Add("TriggerJumpSFX", &GameIntroHandlerScript::TriggerJumpSFX);
}

std::string GameIntroHandlerScript::EpisodeSceneFor(int episode) {
  return "Episode_" + std::to_string(episode + 1);
}

void GameIntroHandlerScript::OnEnable() {
  if (auto* sound = SoundManagerScript::Instance.get()) {
    SoundHandler = sound->gameObject();
    SoundHandler->SetActive(false);
  }
}

void GameIntroHandlerScript::TriggerCamAnimation(std::string trigger) {
  if (auto* animator = camAnimator.get()) animator->SetTrigger(trigger);
}

void GameIntroHandlerScript::TriggerGamePlayScene() {
  // Only a handler marked isSwitchScene leaves the intro; on others the call does nothing.
  if (!isSwitchScene) return;
  // Either handler may have stored the sound object in its own OnEnable, so both references are
  // tried.
  if (GameIntroHandlerScript* other = GI.get())
    if (other->SoundHandler) other->SoundHandler->SetActive(true);
  if (SoundHandler) SoundHandler->SetActive(true);
  auto* holder = MMDataPersistenceHolderScript::Instance.get();
  // A selectedEpisode of 2 loads "Episode_3"; without a holder the first episode is loaded.
  SceneManager::LoadScene(EpisodeSceneFor(holder ? holder->selectedEpisode : 0));
}

void GameIntroHandlerScript::DoDisableAudioSource() {
  if (AudioSource* off = toDisableaudioSource.get()) {
    off->mute = true;
    // The replacement is enabled only when there was a source to mute.
    if (AudioSource* on = toEnableaudioSource.get()) on->enabled = true;
  }
}

void GameIntroHandlerScript::TriggerJumpSFX() {
  if (auto* source = GetComponent<AudioSource>(); source && jumpSFX) source->PlayOneShot(jumpSFX);
}
