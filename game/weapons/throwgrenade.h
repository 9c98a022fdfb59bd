#pragma once
// The grenade-throw object every weapon shows while it throws: it spends one of the inventory's
// grenades, keeps the player invincible from the wind-up to the release, and launches the
// grenade when the throw clip reaches its release point.
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class Animation;
class AudioSource;
}  // namespace engine
class weaponselector;

class throwgrenade : public engine::Behaviour {
  ENGINE_COMPONENT(throwgrenade, engine::Behaviour)

 public:
  float throwforce = 200.0f;
  float ejectdelay = 1.0f;
  float lastLaunch = 0.0f;
  engine::Prefab projectile;
  engine::AudioClipPtr throwSound;
  engine::Ref<engine::AudioSource> myAudioSource;
  engine::Ref<engine::GameObject> player;
  engine::Ref<weaponselector> inventory;
  engine::Ref<engine::Animation> myanimation;
  engine::Ref<engine::Transform> grenadeThrowPosition;

  static constexpr const char* kGetClip = "Get";
  static constexpr const char* kThrowClip = "throwAnim";

  static void DeclareOperations(engine::OperationBuilder<throwgrenade>& ops);

  void Awake() override;
  void OnDisable() override;

  void throwstuff();
  void TriggerThrowAnimation();
  void ThrowGrenade();

 private:
  engine::Routine Launch(engine::Ref<engine::GameObject> grenade);
  // Between the wind-up and the release (the player is invincible meanwhile).
  bool throwing_ = false;
};
