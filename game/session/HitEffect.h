#pragma once
// A hit or blast effect: one of its sounds, then it removes itself.
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"

class HitEffect : public engine::Behaviour {
  ENGINE_COMPONENT(HitEffect, engine::Behaviour)

 public:
  std::vector<engine::AudioClipPtr> m_HitSounds;
  float m_HitEffectLifeTime = 2.0f;

  void Start() override;
};
