/*
 * Declares a component whose public fields mix tuning values, object references and live state.
 * Update eases the cameras and the pose toward the tuned values, while the operations and the
 * private routines change the flags it reads. Start copies normalFOV and weaponnormalFOV into the
 * live camera targets, replacing the initial values given for them here.
 */
#pragma once
// The remote detonator (weapon 31): posed like a firearm, it sets off the placed remote bomb, and
// offers the grenade throw and the injection while it is drawn.
#include "engine/Engine.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "game/weapons/RemoteBomb.h"

namespace engine {
class Animation;
class AudioSource;
class Camera;
}  // namespace engine
class playercontroller;
class weaponselector;

class remoter : public engine::Behaviour {
  ENGINE_COMPONENT(remoter, engine::Behaviour)

 public:
  engine::Vector3 normalposition{0, 0, 0};
  engine::Vector3 retractPos{0, 0, 0};
  engine::Vector3 runposition{0, 0, 0};
  float aimFOV = 45.0f;
  float normalFOV = 65.0f;
  float weaponnormalFOV = 32.0f;
  float weaponaimFOV = 20.0f;
  float speed = 1.0f;
  engine::Ref<engine::AudioSource> myAudioSource;
  engine::Ref<engine::AudioSource> fireAudioSource;
  engine::AudioClipPtr emptySound, fireSound, readySound, reloadSound;
  engine::AnimationClip fireAnim, readyAnim, hideAnim;
  engine::Ref<engine::Transform> handbomb;
  int ammo = 200;
  int currentammo = 20;
  int clipSize = 20;
  engine::Ref<engine::Camera> weaponcamera;
  float runXrotation = 20.0f;
  float runYrotation = 0.0f;
  // The value Update eases the main camera toward, not its present field of view; weaponnextfield
  // does the same for weaponcamera.
  float nextField = 65.0f;
  float weaponnextfield = 32.0f;
  engine::Vector3 wantedrotation{0, 0, 0};
  // The placed charge this detonator sets off.
  engine::Ref<RemoteBomb> bombInstance;
  bool canreload = true;
  bool retract = false;
  bool isreloading = false;
  // False for the length of a throw or melee routine; either needs it true to start.
  bool canfire = true;
  engine::Ref<engine::Transform> player;
  engine::Ref<engine::Transform> grenadethrower;
  engine::Ref<engine::Transform> meleeweapon;
  engine::Ref<playercontroller> playercontrol;
  engine::Ref<weaponselector> inventory;
  engine::Ref<engine::Animation> myanimation;
  // Update calls fire() only while this is set.
  bool bombready = false;

  static void DeclareOperations(engine::OperationBuilder<remoter>& ops);

  void Awake() override;
  void Start() override;
  void Update() override;

  void onstart();
  void doRetract();
  void doNormal() { onstart(); }
  // Takes the new total, not the amount found: with 30 in reserve and 12 picked up, the inventory
  // sends 42.
  void pickAmmo(int total) { ammo = total; }
  void fire();

 private:
  bool AnimationPlaying() const;
  engine::Routine FireRoutine();
  engine::Routine ThrowRoutine();
  engine::Routine MeleeRoutine();
};
