#pragma once
// An ordinary player firearm: poses (normal, aimed, running, retracted), the zoom of both
// cameras, firing through the shared hit-scan shot, magazine and reserve with reloads, muzzle
// flash and shells, and the two off-hand actions that share its idle time (grenade throw and
// the health-kit injection).
#include "engine/Engine.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class Animation;
class Animator;
class AudioSource;
class Camera;
}  // namespace engine
class camerarotate;
class playercontroller;
class raycastfire;
class weaponselector;

class genericShooter : public engine::Behaviour {
  ENGINE_COMPONENT(genericShooter, engine::Behaviour)

 public:
  engine::Vector3 normalposition{0, 0, 0};
  engine::Vector3 aimposition{0, 0, 0};
  engine::Vector3 retractPos{0, -0.5f, 0};
  engine::Vector3 runposition{0, 0, 0};
  float aimFOV = 45.0f;
  float normalFOV = 65.0f;
  float weaponaimFOV = 20.0f;
  float weaponnormalFOV = 32.0f;
  float nextField = 65.0f;
  float weaponnextfield = 32.0f;
  float speed = 1.0f;
  engine::Ref<engine::AudioSource> myAudioSource;
  engine::Ref<engine::AudioSource> fireAudioSource;
  engine::AudioClipPtr emptySound, fireSound, readySound, reloadSound;
  int projectilecount = 1;
  float inaccuracy = 0.02f;
  float spreadNormal = 0.08f;
  float spreadAim = 0.02f;
  float force = 500.0f;
  float damage = 50.0f;
  float range = 100.0f;
  float recoil = 5.0f;
  bool isDemRun = false;
  // Clips of the weapon's legacy animation player, played by name; `runAnim` may stay unnamed.
  engine::AnimationClip fireAnim, reloadAnim, readyAnim, runAnim, idleAnim, hideAnim;
  float fireAnimSpeed = 1.1f;
  engine::Prefab shell;
  engine::Ref<engine::Transform> shellPos;
  float shellejectdelay = 0.0f;
  int ammo = 200;
  int currentammo = 20;
  int clipSize = 0;
  engine::Ref<engine::Transform> muzzle;
  engine::Ref<engine::Transform> muzzlesmoke;
  engine::Ref<engine::Transform> clipShell;
  engine::Ref<engine::Camera> weaponcamera;
  engine::Ref<engine::Transform> recoilCamera;
  float runXrotation = 20.0f;
  float runYrotation = 0.0f;
  engine::Vector3 wantedrotation{0, 0, 0};
  bool canaim = true;
  bool canfire = true;
  bool canreload = true;
  bool retract = false;
  bool isreloading = false;
  engine::Ref<engine::Transform> grenadethrower;
  engine::Ref<engine::Transform> meleeweapon;
  engine::Ref<engine::Transform> rayfirer;
  engine::Ref<engine::Transform> player;
  engine::Ref<raycastfire> weaponfirer;
  engine::Ref<playercontroller> playercontrol;
  engine::Ref<weaponselector> inventory;
  engine::Ref<camerarotate> cameracontroller;
  engine::Ref<engine::Animation> myanimation;
  engine::Ref<raycastfire> rFire;
  float multiplier = 3.0f;
  engine::Ref<engine::Animator> head;
  // Seconds a thrown grenade keeps the weapon down.
  static constexpr float kThrowTime = 1.2f;

  static void DeclareOperations(engine::OperationBuilder<genericShooter>& ops);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  void onstart();
  void doRetract();
  void doNormal() { onstart(); }
  void pickAmmo(int total);
  // The shooting and loading cycles: the variants (shotgun, sniper, ...) have their own.
  virtual void fire();
  virtual void reload();
  engine::Routine firedelayed(float t);

 protected:
  // The steps the cycles of every variant are made of.
  // A shot only leaves a weapon at rest: no clip of its own playing, the run tilt settled.
  bool ShotGate() const;
  // The weapon's local kick back and the camera's recoil.
  void Kick();
  // One hit-scan shot from `from` (the muzzle the shot's flash and tracer start at).
  void HitScan(const engine::Ref<engine::Transform>& from);
  // The fire sound on `source` at a pitch that varies a little from shot to shot.
  void PitchedFireSound(engine::AudioSource* source);
  void PlayClip(const engine::AnimationClip& clip, float clipSpeed = 1.0f);
  // The low-ammo hint from half the magazine down.
  void LowAmmoCheck();
  // The voice line when a reload starts with rounds missing.
  void ReloadVoice();
  // A reload holds aiming, switching and climbing (and shows its hint when asked to); the
  // release gives them back and hides the hint.
  void HoldForReload(bool hint);
  void ReleaseAfterReload();
  // The magazine filled from the reserve; what was left in it is dropped with it.
  void Refill();
  // Only the spent rounds replaced: what is still loaded stays.
  void TopUp();
  // One round from the reserve into the magazine (the loaders of shells and chambers).
  void LoadOne();
  void SetHeadFiring(bool firing);
  bool AnimationPlaying() const;
  static bool SoundOn();
  static void PlayOnce(engine::AudioSource* source, const engine::AudioClipPtr& clip);
  engine::Routine MuzzleRoutine(engine::Ref<engine::Transform> flash,
                                engine::Ref<engine::Transform> smoke);
  engine::Routine MuzzleRoutine() { return MuzzleRoutine(muzzle, muzzlesmoke); }
  engine::Routine ShellRoutine(float delay, engine::Ref<engine::Transform> from);
  engine::Routine ShellRoutine() { return ShellRoutine(shellejectdelay, shellPos); }
  engine::Routine ReloadRoutine(float length);
  // A reload routine is between its first and last step (the drawing refill clears
  // `isreloading` while its routine still runs).
  bool reloadRunning_ = false;

 private:
  void Frame();
  void MoveTowardsPose(const engine::Vector3& target, float step);
  bool FireHeld() const;
  bool AutoFireWants() const;
  void ShowAim(bool on);
  engine::Routine ThrowRoutine();
  engine::Routine MeleeRoutine();
};
