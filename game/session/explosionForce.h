#pragma once
// A blast: it turns to its configured rotation, plays one of its sounds, throws every rigid body
// within its radius away from the centre and hurts the enemies in it ("Damage" up each enemy
// collider's hierarchy). The player is never hurt by it. It removes itself after `waitTime`.
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class AudioSource;
}

class explosionForce : public engine::Behaviour {
  ENGINE_COMPONENT(explosionForce, engine::Behaviour)

 public:
  float radius = 5.0f;
  float power = 200.0f;
  float waitTime = 5.0f;
  float damage = 150.0f;
  engine::Ref<engine::AudioSource> myaudio;
  // Element 0 is the sound played last time; the others are drawn from.
  std::vector<engine::AudioClipPtr> explodeSounds;
  engine::Vector3 myrotation{0, 0, 0};
  // Who set it off, for the kill report: the player's identity for a thrown grenade, -1 for a
  // blast nobody owns (a barrel, a mine, a shelling).
  int attackerID = -1;

  static constexpr float kUpwardsModifier = 3.0f;
  static constexpr int kEnemyLayer = 14;

  void Start() override;

  // The blast itself (also reachable from tests without waiting for the first frame).
  void Explode();

 private:
  void PlaySound();
  bool exploded_ = false;
};
