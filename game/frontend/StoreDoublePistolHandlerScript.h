#pragma once
// The double-pistol display: a moment after it shows, the second pistol fires on its own clip
// with the pistol effect; the effect goes when the display hides.
#include "engine/Engine.h"

class StoreDoublePistolHandlerScript : public engine::Behaviour {
  ENGINE_COMPONENT(StoreDoublePistolHandlerScript, engine::Behaviour)

 public:
  float delay = 0.6f;                                // seconds of real time
  engine::Ref<engine::GameObject> secondPistolFire;  // its name is the clip's
  engine::Ref<engine::GameObject> VFXPistol;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine FireLater();
};
