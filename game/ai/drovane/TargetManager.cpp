/*
 * Turns the spine in each late update so the muzzle lines up with the target, or eases it back to
 * the recorded pose when there is nothing to aim at. Custom_Start has to run first with a spine
 * set, or CustomLateUpdate returns at once. Both of its branches blend from the last frame's
 * rotation and store the result for the next.
 */
#include "game/ai/drovane/TargetManager.h"

#include "game/ai/drovane/BaseEnemy.h"
#include "game/ai/drovane/GunManager.h"
#include "game/ai/drovane/Package.h"

namespace DrovaneAI {

using namespace engine;

void TargetManager::Custom_Start() {
  hub_ = GetComponent<BaseEnemy>();
  if (Transform* spine = spineBone.get()) {
    animatedLocal_ = spine->localRotation();
    spineRotationLastFrame = spine->rotation();
    started_ = true;
  }
}

void TargetManager::Activate() {
  GunManager* gun = hub_ ? hub_->_gunManager.get() : nullptr;
  if (!gun || !gun->CanFire) return;
  // Starts the blend from where the spine stands now, not from a rotation kept from earlier.
  if (Transform* spine = spineBone.get()) spineRotationLastFrame = spine->rotation();
  isEnabled = true;
}

float TargetManager::ResetIfTooHigh(float angle, float limit) {
  // With a limit of 40, 350 is read as -10 and kept, while 45 becomes 0.
  if (angle > 180.0f) angle -= 360.0f;
  if (angle < -limit || angle > limit) return 0.0f;
  return angle;
}

void TargetManager::CustomLateUpdate() {
  Transform* spine = spineBone.get();
  if (!spine || !started_) return;
  // Without this, the turn below would be added to last frame's aim and build up.
  spine->SetLocalRotation(animatedLocal_);  // what the animation gives this frame
  const float dt = Time::deltaTime();
  Transform* target = targetTransform.get();
  Transform* muzzle = bulletSpawnTransform.get();
  GunManager* gun = hub_ ? hub_->_gunManager.get() : nullptr;
  const bool aim = isEnabled && target && muzzle &&
                   Vec3::Distance(spine->position(), target->position()) > minDistToAim &&
                   !stopForCover && !(gun && gun->_isReloading);
  if (!aim) {
    targetRot = spine->rotation();
    // At a dt of 0.02 and a speed of 5 this covers 0.2 of the way back, twice the share used when
    // aiming.
    spine->SetRotation(Quat::Slerp(spineRotationLastFrame, targetRot, dt * rotationSpeed * 2.0f));
    spineRotationLastFrame = spine->rotation();
    ShowDebug("Target Disabled");
    return;
  }
  const Quaternion turn =
      Quat::FromToRotation(muzzle->forward(), target->position() - muzzle->position());
  // The turn is in world space, so it goes on the left of the spine's world rotation; the limits
  // are then applied to the local angles.
  spine->SetRotation(turn * spine->rotation());
  Vector3 e = spine->localEulerAngles();
  e.x = ResetIfTooHigh(e.x, maximumRotationAngles.x);
  e.y = ResetIfTooHigh(e.y, maximumRotationAngles.y);
  e.z = ResetIfTooHigh(e.z, maximumRotationAngles.z);
  spine->SetLocalEulerAngles(e);
  targetRot = spine->rotation();
  spine->SetRotation(Quat::Slerp(spineRotationLastFrame, targetRot, dt * rotationSpeed));
  spineRotationLastFrame = spine->rotation();
  ShowDebug("Aim at Target");
}

void TargetManager::ShowDebug(const std::string& text) const {
  ShowDebugIf(ShowLogs, "TargetManager", text);
}

}  // namespace DrovaneAI
