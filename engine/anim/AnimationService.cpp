/*
 * Steps the listed animators, then the legacy animations, once per frame; an animator set to
 * unscaled time gets the unscaled delta instead.
 */
#include "engine/anim/AnimationService.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace engine {

void AnimationService::AfterUpdate(float deltaTime) {
  const float unscaled = Time::unscaledDeltaTime();
  animators.ForEach([&](Animator* a) {
    a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : deltaTime);
  });
  animations.ForEach([&](Animation* a) { a->Advance(deltaTime); });
}

}  // namespace engine
