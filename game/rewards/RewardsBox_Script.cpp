/*
 * Runs on two clocks: a coroutine begun in Start sets the animator's triggers after real-time
 * waits, and the animation then calls the three event methods, which switch the effects and the
 * reward screen.
 */
#include "game/rewards/RewardsBox_Script.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/frontend/SoundManagerScript.h"

using namespace engine;

namespace {
// Without a sound manager, sound counts as on.
bool SoundOn() {
  auto* sound = SoundManagerScript::Instance.get();
  return !sound || sound->isSound;
}
void Show(const Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void RewardsBox_Script::Start() {
  Time::SetTimeScale(1.0f);
  anim_ = GetComponent<Animator>();
  audio_ = GetComponent<AudioSource>();
  StartCoroutine(Sequence());
}

Routine RewardsBox_Script::Sequence() {
  if (AudioSource* a = audio_.get(); a && BoxStartSound && SoundOn()) a->PlayOneShot(BoxStartSound);
  co_await WaitForSecondsRealtime{startDelay};
  if (Animator* a = anim_.get()) a->SetTrigger("start");
  // With the default delays, "start" fires at 0.7 seconds and "open" at 3.7.
  co_await WaitForSecondsRealtime{openDelay};
  if (Animator* a = anim_.get()) a->SetTrigger("open");
}

void RewardsBox_Script::StartDropParticlesEvent() {
  Show(Partical_Dust, true);
}

void RewardsBox_Script::StopAndClearDropParticlesEvent() {
  Show(Partical_GodRays, false);
  Show(Partical_Dust, false);
}

void RewardsBox_Script::BoxIsOpenedEvent() {
  // A repeated event shows the objects again but does not replay the sound.
  if (!opened_) {
    opened_ = true;
    if (AudioSource* a = audio_.get(); a && OpenSound && SoundOn()) a->PlayOneShot(OpenSound);
  }
  Show(Partical_GodRays, true);
  Show(RewardScreen, true);
}
