#pragma once
// Advances every enabled Animator and Animation once per frame, after all Update calls, so
// parameters and Play calls made in Update take effect in the same frame.
#include "engine/core/ActiveList.h"
#include "engine/core/Runtime.h"

namespace engine {

class Animator;
class Animation;

class AnimationService : public RuntimeService {
 public:
  void AfterUpdate(float deltaTime) override;
  int serviceOrder() const override { return 10; }

  ActiveList<Animator> animators;
  ActiveList<Animation> animations;
};

}  // namespace engine
