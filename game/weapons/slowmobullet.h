#pragma once
// The slow-motion kill bullet: the last enemy's killing shot flies to its hit box while the
// game runs at a crawl, the controls are hidden and the player camera sees only close by; on
// arrival it deals the kill and time runs normally again.
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class AudioSource;
}

class slowmobullet : public engine::Behaviour {
  ENGINE_COMPONENT(slowmobullet, engine::Behaviour)

 public:
  // A bullet-time sequence is running (the session clears it when a mission starts).
  static inline bool lstbult = false;
  float speed = 100.0f;  // units per second of scaled time
  // The enemy hit box the killing shot hit.
  engine::Ref<engine::Transform> target;
  engine::AudioClipPtr startin;  // the whoosh
  engine::Ref<engine::AudioSource> audio;
  bool once = false;

  static constexpr float kArrivalDamage = 1000.0f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  engine::Routine SpeedUp();
  void End();
};
