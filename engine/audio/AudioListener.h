#pragma once
// The ears of the scene (usually on the main camera), with the runtime-wide master volume and
// pause that read and write like static fields: `AudioListener::volume = 0.5f;`,
// `AudioListener::pause = true;`.
#include "engine/core/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
  ENGINE_COMPONENT(AudioListener, Behaviour)

 public:
  struct VolumeField {
    operator float() const;
    VolumeField& operator=(float v);  // clamped to 0..1
  };
  struct PauseField {
    operator bool() const;
    PauseField& operator=(bool v);
  };
  static inline VolumeField volume{};
  static inline PauseField pause{};

  // Where the mixer hears from; without one, the main camera's place stands in.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
