/*
 * Plays music on one source and effects and voice lines on another. Music replaces the running
 * track and sets volume and looping per track, while effects go through PlayOneShot and can
 * overlap. Most voice triggers just hand their clip list to PlayRandomLine, which holds the shared
 * checks for the sound switch, the source and an empty list.
 */
#include "game/frontend/SoundManagerScript.h"

#include "engine/audio/AudioSource.h"
#include "game/frontend/SettingPanel.h"
#include "game/session/GameManagerScript.h"

using namespace engine;

void SoundManagerScript::DeclareOperations(OperationBuilder<SoundManagerScript>& ops) {
  ops.Add("TriggerMusic", &SoundManagerScript::TriggerMusic);
  ops.Add("TriggerBtnSFX", &SoundManagerScript::TriggerBtnSFX);
  ops.Add("TriggerCoinSFX", &SoundManagerScript::TriggerCoinSFX);
  ops.Add("TriggerOtherSFX", &SoundManagerScript::TriggerOtherSFX);
  ops.Add("TriggerAtEnemyKillVO", &SoundManagerScript::TriggerAtEnemyKillVO);
  ops.Add("TriggerAtReloadingVO", &SoundManagerScript::TriggerAtReloadingVO);
  ops.Add("TriggerAtGrenadeThrowVO", &SoundManagerScript::TriggerAtGrenadeThrowVO);
  ops.Add("TriggerHeadshot", &SoundManagerScript::TriggerHeadshot);
  ops.Add("TriggerAtMissionComplteVO", &SoundManagerScript::TriggerAtMissionComplteVO);
  ops.Add("TriggerAtMissionFailedVO", &SoundManagerScript::TriggerAtMissionFailedVO);
  ops.Add("TriggerHumanDeathSFX", &SoundManagerScript::TriggerHumanDeathSFX);
  ops.Add("TriggerATStartVO", &SoundManagerScript::TriggerATStartVO);
}

// The first object wins and survives scene loads. A later one, such as a copy in a reloaded scene,
// destroys its own object and returns before it can replace Instance.
void SoundManagerScript::Awake() {
  if (Instance && Instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  Instance = this;
  DontDestroyOnLoad(gameObject());
  SettingPanel::ApplyStoredMasterAudio();
}

void SoundManagerScript::TriggerMusic(int musicID) {
  AudioSource* src = musicSource.get();
  if (!src) {
    Log::Warning("sound: no music source; track ", musicID, " stays silent");
    return;
  }
  // Stopping comes before the lookup, so an unknown id or a track without a clip ends in silence
  // and not in the previous music.
  src->Stop();
  struct Track {
    AudioClipPtr clip;
    float volume;
    bool loop;
  };
  Track track;
  switch (musicID) {
    case 0:
      track = {mainMenuMusic, 1.0f, true};
      break;
    case 1:
      track = {gameplayMusic, 0.25f, true};
      break;
    case 2:
      track = {gameplayCompletedMusic, 1.0f, false};
      break;
    case 3:
      track = {gameplayFailedMusic, 1.0f, false};
      break;
    default:
      return;  // an unknown track leaves the music stopped
  }
  if (!track.clip) {
    Log::Warning("sound: music track ", musicID, " has no clip");
    return;
  }
  // The source is shared by all tracks, so clip, volume and loop are all set before Play;
  // otherwise gameplay's 0.25 volume or its looping would carry over to the next track.
  src->clip = track.clip;
  src->volume = track.volume;
  src->loop = track.loop;
  src->Play();
}

void SoundManagerScript::TriggerBtnSFX(int sfxID) {
  if (!isSound || !soundSource) return;
  if (sfxID < 0 || sfxID >= static_cast<int>(btnClickSFX.size())) {
    Log::Warning("sound: no button sound ", sfxID, " (", btnClickSFX.size(), " configured)");
    return;
  }
  if (auto& clip = btnClickSFX[static_cast<std::size_t>(sfxID)]) soundSource->PlayOneShot(clip);
}

void SoundManagerScript::TriggerCoinSFX() {
  // Not gated by isSound: only the effects source's own mute silences coins.
  if (!soundSource || !coinsSFX) return;
  soundSource->PlayOneShot(coinsSFX, Random::Range(0.7f, 1.0f));
}

// The id is ignored; a random clip of otherSFX plays at full volume.
void SoundManagerScript::TriggerOtherSFX(int /*id*/) {
  PlayRandomLine(otherSFX);
}

// Stays silent without a session and while the session's headshot object is visible. Otherwise the
// line plays at a random volume between 0.3 and 0.8.
void SoundManagerScript::TriggerAtEnemyKillVO() {
  if (!isSound || atEnemyKill.empty()) return;
  GameManagerScript* session = GameManagerScript::Instance.get();
  if (!session || (session->headshot && session->headshot->activeInHierarchy())) return;
  PlayRandomLine(atEnemyKill, Random::Range(0.3f, 0.8f));
}

void SoundManagerScript::PlayRandomLine(const std::vector<AudioClipPtr>& lines, float volume) {
  if (!isSound || !soundSource || lines.empty()) return;
  // Relies on the integer Random::Range leaving out its upper bound: with three lines, Range(0, 3)
  // gives index 0, 1 or 2. The empty check above keeps it from being asked for a number out of
  // nothing.
  const auto& clip =
      lines[static_cast<std::size_t>(Random::Range(0, static_cast<int>(lines.size())))];
  if (clip) soundSource->PlayOneShot(clip, volume);
}
