// A paused game (time scale 0) freezes clips and state machines; unscaled animators run on.
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Uses two animators on one shared controller, each with its own state and time, so the paused one
// and the unscaled one can be compared directly.
class AnimTimeScaleTest : public enginetest::EngineTest {};

TEST_F(AnimTimeScaleTest, TimeScaleZeroFreezesAnimationButNotUnscaledAnimators) {
  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddState("Idle", 1.0f);
  auto* go = GameObject::Create("Soldier");
  auto* animator = go->AddComponent<Animator>();
  animator->runtimeAnimatorController = ctl;
  auto* menu = GameObject::Create("PauseMenu")->AddComponent<Animator>();
  menu->runtimeAnimatorController = ctl;
  menu->updateMode = AnimatorUpdateMode::UnscaledTime;
  auto* anim = go->AddComponent<Animation>();
  anim->AddClip(AnimationClip("Reload", 0.5f, WrapMode::Once));
  anim->Play("Reload");
  // Gets everything moving first, with the 0.5 s clip still unfinished, so that a frozen time
  // differs from one that never started.
  StepFrames(6);
  const float clipTime = (*anim)["Reload"].time;
  const float stateTime = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
  const float menuTime = menu->GetCurrentAnimatorStateInfo(0).normalizedTime;

  Time::SetTimeScale(0.0f);
  AdvanceRealSeconds(2.0f);
  // Frozen means exactly equal, not nearly, and a paused clip still counts as playing.
  EXPECT_EQ((*anim)["Reload"].time, clipTime);
  EXPECT_TRUE(anim->IsPlaying("Reload"));
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, stateTime);
  // The state is 1 s long and its time counts loops, so two real seconds add 2.0.
  EXPECT_NEAR(menu->GetCurrentAnimatorStateInfo(0).normalizedTime, menuTime + 2.0f, 0.02f);

  Time::SetTimeScale(1.0f);
  AdvanceGameSeconds(0.5f);
  EXPECT_FALSE(anim->IsPlaying("Reload"));
}

}  // namespace
