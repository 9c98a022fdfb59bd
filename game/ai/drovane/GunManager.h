#pragma once
// A bot's gun: projectile bullets at a fixed cadence from a clip, reloaded through the two
// events of the reload animation.
#include <string>

#include "engine/Engine.h"

namespace DrovaneAI {

class BaseEnemy;

class GunManager : public engine::Behaviour {
  ENGINE_COMPONENT(GunManager, engine::Behaviour)

 public:
  engine::Prefab Bullet;
  engine::Ref<engine::GameObject> Muzzle;  // hides itself (AutoHide)
  float fireRate = 0.4f;
  int ClipSize = 10;
  bool _isFiring = false;
  bool _isReloading = false;
  bool CanFire = false;
  bool HaveWeapon = false;
  float lastfire = 0.0f;
  int bulletsLeft = 0;
  bool ShowLogs = true;
  // Shots fired since the start, for the arena's tallies.
  int shotsFired = 0;

  static void DeclareOperations(engine::OperationBuilder<GunManager>& ops);

  void Custom_Start();
  void Custom_Update();
  void Fire();
  void Reload();
  void Animator_ReloadStart();
  void Animator_ReloadingEnd();
  void GunPicked() { HaveWeapon = true; }
  void Activate() { CanFire = true; }
  void OnCharacterDeath() { CanFire = false; }
  void ShowDebug(const std::string& text) const;

 private:
  void OneShot();
  engine::Ref<BaseEnemy> hub_;
};

}  // namespace DrovaneAI
