#include "game/ai/drovane/GunManager.h"

#include "game/ai/drovane/AIAnimator.h"
#include "game/ai/drovane/BaseEnemy.h"
#include "game/ai/drovane/BulletsScript.h"
#include "game/ai/drovane/EnemyMovement.h"
#include "game/ai/drovane/Package.h"
#include "game/ai/drovane/TargetManager.h"

namespace DrovaneAI {

using namespace engine;

void GunManager::DeclareOperations(OperationBuilder<GunManager>& ops) {
  ops.Add("Animator_ReloadStart", &GunManager::Animator_ReloadStart);
  ops.Add("Animator_ReloadingEnd", &GunManager::Animator_ReloadingEnd);
}

void GunManager::Custom_Start() {
  hub_ = GetComponent<BaseEnemy>();
  if (AIAnimator* anim = hub_ ? hub_->_aiAnimator.get() : nullptr) anim->Anims_ChangeWeapon(0);
  CanFire = false;
  bulletsLeft = ClipSize;
}

void GunManager::Custom_Update() {
  EnemyMovement* move = hub_ ? hub_->_enemyMovement.get() : nullptr;
  // A bot without a live goal never shoots, even with a target in view.
  if (!_isReloading && move && move->_Movetarget) Fire();
}

void GunManager::Fire() {
  if (bulletsLeft <= 0) {
    ShowDebug("Bullets Zero Reloading");
    Reload();
    return;
  }
  if (!_isFiring) return;
  EnemyMovement* move = hub_ ? hub_->_enemyMovement.get() : nullptr;
  AIAnimator* anim = hub_ ? hub_->_aiAnimator.get() : nullptr;
  if (move && !move->Idle && anim) anim->Anims_Run(0.3f);
  ShowDebug("Firing");
  // Strictly more than the rate; a tenth of a millisecond absorbs the clock's rounding, so
  // a frame that lands exactly on the rate waits for the next one.
  if (Time::time() > lastfire + fireRate + 1e-4f) {
    OneShot();
    lastfire = Time::time();
  }
}

void GunManager::OneShot() {
  TargetManager* aim = hub_ ? hub_->_targetManager.get() : nullptr;
  Transform* muzzle = aim ? aim->bulletSpawnTransform.get() : nullptr;
  if (!muzzle || !Bullet) return;
  const Quaternion rotation = Quat::LookRotation(muzzle->forward(), Vec3::up);
  // The bullet's first step runs inside Instantiate: a hit there carries no attacker yet.
  GameObject* round = Instantiate(Bullet, muzzle->position(), rotation);
  if (auto* b = round ? round->GetComponent<BulletsScript>() : nullptr) b->data.attacker = hub_;
  if (GameObject* flash = Muzzle.get()) flash->SetActive(true);
  if (AIAnimator* anim = hub_->_aiAnimator.get()) anim->Anims_Fire();
  ShowDebug("Fired");
  --bulletsLeft;
  ++shotsFired;
}

void GunManager::Reload() {
  ShowDebug("Reloading");
  if (AIAnimator* anim = hub_ ? hub_->_aiAnimator.get() : nullptr) anim->Anims_Reload(true);
}

void GunManager::Animator_ReloadStart() {
  if (TargetManager* aim = hub_ ? hub_->_targetManager.get() : nullptr) aim->isEnabled = false;
  _isFiring = false;
  _isReloading = true;
}

void GunManager::Animator_ReloadingEnd() {
  _isFiring = true;
  _isReloading = false;
  bulletsLeft = ClipSize;
  if (TargetManager* aim = hub_ ? hub_->_targetManager.get() : nullptr) aim->Activate();
  if (AIAnimator* anim = hub_ ? hub_->_aiAnimator.get() : nullptr) anim->Anims_Reload(false);
}

void GunManager::ShowDebug(const std::string& text) const {
  ShowDebugIf(ShowLogs, "GunManager", text);
}

}  // namespace DrovaneAI
