/*
 * Translates a bot's actions into Animator parameters and, during the IK pass, holds its hands on
 * the weapon. Custom_Start has to run first: it finds the hub and the Animator, and until then the
 * calls have no Animator to drive. Anims_Run also sets the movement speed, and Anims_Reload
 * switches the hand IK through `ikActive`.
 */
#include "game/ai/drovane/AIAnimator.h"

#include <cmath>

#include "game/ai/drovane/BaseEnemy.h"
#include "game/ai/drovane/EnemyMovement.h"

namespace DrovaneAI {

using namespace engine;

void AIAnimator::Custom_Start() {
  hub_ = GetComponent<BaseEnemy>();
  _animator = GetComponent<Animator>();
}

// `f` scales CharacterSpeed and its sign gives the direction. With CharacterSpeed 4 and f -0.5 the
// Animator gets -0.5, `_characterSpeed` becomes -2 and the agent's speed 2.
void AIAnimator::Anims_Run(float f) {
  if (Animator* a = _animator.get()) a->SetFloat("Speed", f);
  EnemyMovement* move = hub_ ? hub_->_enemyMovement.get() : nullptr;
  if (!move) return;
  move->_characterSpeed = static_cast<float>(move->CharacterSpeed) * f;
  // The agent has no reverse gear: a negative speed is the pace of backing off, which the
  // engagement turns into a destination behind the bot.
  if (NavMeshAgent* agent = move->_agent.get()) agent->speed = std::fabs(move->_characterSpeed);
}

// Only the animation stops; the agent's speed stays as Anims_Run left it.
void AIAnimator::Anims_Stand() {
  if (Animator* a = _animator.get()) a->SetFloat("Speed", 0.0f);
}

void AIAnimator::Anims_Crouch(bool b) {
  if (Animator* a = _animator.get()) a->SetBool("Crouch", b);
}

// Shares the Crouch parameter with Anims_Crouch, so the later of the two calls wins.
void AIAnimator::Anims_Cover(bool b) {
  if (Animator* a = _animator.get()) a->SetBool("Crouch", b);
}

void AIAnimator::Anims_Jump() {
  if (Animator* a = _animator.get()) {
    a->SetBool("Jump", true);
    a->SetTrigger("Jumptrigger");
  }
}

void AIAnimator::Anims_JumpOverCover() {
  if (Animator* a = _animator.get()) a->SetBool("JumpCover", true);
}

void AIAnimator::Anims_ChangeWeapon(int n) {
  if (Animator* a = _animator.get()) {
    a->SetTrigger("ChangeWeapon");
    a->SetInteger("Weapon", n);
  }
}

void AIAnimator::Anims_Fire() {
  if (Animator* a = _animator.get()) a->SetTrigger("Shooting");
}

void AIAnimator::Anims_Reload(bool b) {
  if (Animator* a = _animator.get()) a->SetBool("Reload", b);
  // The hands leave the grips while reloading, so the reload animation can move them.
  ikActive = !b;
}

void AIAnimator::Anims_Pickup() {
  if (Animator* a = _animator.get()) a->SetTrigger("Pickup");
}

void AIAnimator::Anims_Death() {
  if (Animator* a = _animator.get()) a->SetBool("Die", true);
}

void AIAnimator::Anims_Healing() {
  if (Animator* a = _animator.get()) a->SetTrigger("heal");
}

void AIAnimator::OnAnimatorIK(int) {
  Animator* a = _animator.get();
  if (!a || !ikActive) return;
  auto hand = [&](AvatarIKGoal goal, Transform* grip) {
    // Without a grip both weights go to 0, leaving the hand to the animation.
    a->SetIKPositionWeight(goal, grip ? 1.0f : 0.0f);
    a->SetIKRotationWeight(goal, grip ? 1.0f : 0.0f);
    if (!grip) return;
    a->SetIKPosition(goal, grip->position());
    a->SetIKRotation(goal, grip->rotation());
  };
  hand(AvatarIKGoal::RightHand, rightHandObj.get());
  Transform* elbow = rightElbowObj.get();
  a->SetIKHintPositionWeight(AvatarIKHint::RightElbow, elbow ? 1.0f : 0.0f);
  if (elbow) a->SetIKHintPosition(AvatarIKHint::RightElbow, elbow->position());
  hand(AvatarIKGoal::LeftHand, leftHandObj.get());
}

}  // namespace DrovaneAI
