#pragma once
// The only writer of a bot's animation parameters; sets the agent's speed with the run blend
// and lays the hands on the weapon's grip points.
#include "engine/Engine.h"
#include "engine/anim/Animator.h"

namespace DrovaneAI {

class BaseEnemy;

class AIAnimator : public engine::Behaviour, public engine::AnimatorIKReceiver {
  ENGINE_COMPONENT(AIAnimator, engine::Behaviour)

 public:
  engine::Ref<engine::Animator> _animator;
  bool ikActive = false;
  engine::Ref<engine::Transform> rightHandObj;
  engine::Ref<engine::Transform> rightElbowObj;
  engine::Ref<engine::Transform> leftHandObj;

  void Custom_Start();
  void Activate() { ikActive = true; }

  void Anims_Run(float f);
  void Anims_Stand();
  void Anims_Crouch(bool b);
  void Anims_Cover(bool b);
  void Anims_Jump();
  void Anims_JumpOverCover();
  void Anims_ChangeWeapon(int n);
  void Anims_Fire();
  void Anims_Reload(bool b);
  void Anims_Pickup();
  void Anims_Death();
  void Anims_Healing();

  void OnAnimatorIK(int layerIndex) override;

 private:
  engine::Ref<BaseEnemy> hub_;
};

}  // namespace DrovaneAI
