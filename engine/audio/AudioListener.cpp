/*
 * Enabled listeners register with the runtime's AudioService, and the static volume and pause
 * fields hold no value themselves: reads and writes go through to that same service. With no
 * current runtime, reads give full volume and not paused, and writes are dropped.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioService.h"
#include "engine/core/Log.h"

namespace engine {

void AudioListener::OnEnable() {
  Runtime::Current().Service<AudioService>().listeners.Add(this);
}

void AudioListener::OnDisable() {
  Runtime::Current().Service<AudioService>().listeners.Remove(this);
}

AudioListener::VolumeField::operator float() const {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->Service<AudioService>().listenerVolume : 1.0f;
}

AudioListener::VolumeField& AudioListener::VolumeField::operator=(float v) {
  // NaN fails both comparisons, so it lands here too and becomes 0.
  if (!(v >= 0.0f && v <= 1.0f)) {
    Log::Warning("AudioListener.volume ", v, " is outside 0..1; clamped");
    v = (v > 1.0f) ? 1.0f : 0.0f;
  }
  if (Runtime* rt = Runtime::CurrentOrNull()) rt->Service<AudioService>().listenerVolume = v;
  return *this;
}

AudioListener::PauseField::operator bool() const {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt && rt->Service<AudioService>().listenerPaused;
}

AudioListener::PauseField& AudioListener::PauseField::operator=(bool v) {
  if (Runtime* rt = Runtime::CurrentOrNull()) rt->Service<AudioService>().listenerPaused = v;
  return *this;
}

}  // namespace engine
