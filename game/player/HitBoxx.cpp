#include "game/player/HitBoxx.h"

using namespace engine;

void HitBoxx::Damage(float damage) {
  if (!myScript) return;
  StartCoroutine(PassOn(damage));
}

Routine HitBoxx::PassOn(float damage) {
  // One frame later, so a shot that also wrecks the hit box itself has finished its work.
  co_await NextFrame{};
  if (Component* vehicle = myScript.get())
    if (!vehicle->CallOperation("Damage", damageMultiplyer * damage))
      Log::Warning("player: HitBoxx on '", name(), "': '", vehicle->name(), "' takes no Damage");
}
