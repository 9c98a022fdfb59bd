#pragma once
// Scene glue for the supplies lying about a level: walking over one adds one to the profile's
// grenade or first-aid stock, refreshes its button, and the supply is gone.

#include <vector>

#include "engine/Engine.h"
#include "engine/core/ActiveList.h"
#include "engine/physics/Collider.h"
#include "game/player/GrenadeThrowHandlerScript.h"
#include "game/player/HealthKitHandlerScript.h"
#include "game/profile/PrefsKeys.h"

namespace content {

class SupplyPickup : public engine::Behaviour {
  ENGINE_COMPONENT(SupplyPickup, engine::Behaviour)

 public:
  bool grenade = true;  // else a first-aid kit

  // The supplies still lying about, in the order they were laid.
  static const std::vector<SupplyPickup*>& Live() { return live_.items(); }
  void OnEnable() override { live_.Add(this); }
  void OnDisable() override { live_.Remove(this); }

  void OnTriggerEnter(engine::Collider* other) override {
    if (!other || !other->CompareTag("Player")) return;
    const char* key = grenade ? prefs_keys::haveGrenades : prefs_keys::haveHealthKit;
    engine::PlayerPrefs::SetInt(key, engine::PlayerPrefs::GetInt(key) + 1);
    if (grenade) {
      if (auto* b = GrenadeThrowHandlerScript::Instance.get()) b->RefreshGrenadeStatus();
    } else if (auto* b = HealthKitHandlerScript::Instance.get()) {
      b->RefreshInsulinStatus();
    }
    gameObject()->SetActive(false);
  }

 private:
  static inline engine::ActiveList<SupplyPickup> live_;
};

}  // namespace content
