#pragma once
// The melee weapon: no rounds and no aiming. While the trigger is held (or auto-fire sees an
// enemy) it plays a stab clip and, a moment later, casts the shared shot's short melee ray. It
// poses like a firearm for running and throwing and offers the same grenade throw.
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class Animation;
class AudioSource;
class Camera;
}  // namespace engine
class playercontroller;
class raycastfire;
class weaponselector;

class knife : public engine::Behaviour {
  ENGINE_COMPONENT(knife, engine::Behaviour)

 public:
  engine::Vector3 normalposition{0, 0, 0};
  engine::Vector3 retractPos{0, -0.5f, 0};
  engine::Vector3 runposition{0, 0, 0};
  float speed = 2.0f;
  engine::Ref<engine::Transform> player;
  engine::Ref<engine::AudioSource> myAudioSource;
  engine::Ref<engine::AudioSource> fireAudioSource;
  std::vector<engine::AudioClipPtr> fireSounds;
  engine::AudioClipPtr readySound;
  std::vector<engine::AnimationClip> fireAnimsA, fireAnimsB;
  engine::AnimationClip hideA, hideB, readytoA, readytoB, switchA, switchB, idleAnim, runAnim;
  float normalFOV = 65.0f;
  float weaponnormalFOV = 32.0f;
  bool isA = true;
  bool isDemRun = false;
  float inaccuracy = 0.02f;
  float force = 500.0f;
  float damage = 50.0f;
  float range = 2.0f;
  bool retract = false;
  engine::Ref<engine::Transform> rayfirer;
  engine::Ref<engine::Transform> grenadethrower;
  engine::Vector3 wantedrotation{0, 0, 0};
  float runXrotation = 20.0f;
  float runYrotation = 0.0f;
  engine::Ref<raycastfire> weaponfirer;
  engine::Ref<weaponselector> inventory;
  engine::Ref<playercontroller> playercontrol;
  engine::Ref<engine::Animation> myanimation;
  engine::Ref<raycastfire> rFire;
  engine::Ref<engine::Camera> weaponcamera;
  float fireAnimSpeed = 1.1f;

  // The shared shot's reach for every other weapon, given back when the knife goes away.
  static constexpr float kSharedRange = 100.0f;
  static constexpr float kStabDelay = 0.3f;
  static constexpr float kThrowTime = 1.2f;

  static void DeclareOperations(engine::OperationBuilder<knife>& ops);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  void onstart();
  void doRetract();
  void doNormal();
  void doswitch();
  void fire();

 private:
  bool AnimationPlaying() const;
  void Play(const engine::AnimationClip& clip);
  void MoveTowardsPose(const engine::Vector3& target, float step);
  engine::Routine StabLater();
  engine::Routine ThrowRoutine();
};
