/*
 * Plays one random hit sound if sound is on, then schedules the object's own removal.
 */
#include "game/session/HitEffect.h"

#include "engine/audio/AudioSource.h"
#include "game/frontend/SoundManagerScript.h"

using namespace engine;

void HitEffect::Start() {
  // A scene without a sound manager counts as sound on.
  auto* sound = SoundManagerScript::Instance.get();
  if (!m_HitSounds.empty() && (!sound || sound->isSound))
    if (auto* source = GetComponent<AudioSource>())
      source->PlayOneShot(m_HitSounds[static_cast<std::size_t>(
          Random::Range(0, static_cast<int>(m_HitSounds.size())))]);
  Object::Destroy(gameObject(), m_HitEffectLifeTime);
}
