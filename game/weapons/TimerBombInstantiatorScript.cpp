/*
 * Keeps a timed call going: Start schedules the first DoExplosion, and each one spawns at most one
 * blast and schedules the next.
 */
#include "game/weapons/TimerBombInstantiatorScript.h"

using namespace engine;

void TimerBombInstantiatorScript::DeclareOperations(
    OperationBuilder<TimerBombInstantiatorScript>& ops) {
  ops.Add("DoExplosion", &TimerBombInstantiatorScript::DoExplosion);
}

void TimerBombInstantiatorScript::Start() {
  ScheduleNext();
}

void TimerBombInstantiatorScript::ScheduleNext() {
  // Uniform in [5, 10): the float draw includes its top, so stop just short of it.
  Invoke("DoExplosion", Random::Range(kMinDelay, kMaxDelay - 0.001f));
}

void TimerBombInstantiatorScript::DoExplosion() {
  if (explosionPrefab && !explosionPoints.empty()) {
    // Relies on the integer draw stopping short of its top: four points give 0 to 3.
    const auto& point = explosionPoints[static_cast<std::size_t>(
        Random::Range(0, static_cast<int>(explosionPoints.size())))];
    if (Transform* p = point.get()) Instantiate(explosionPrefab, p->position(), p->rotation());
  }
  // Outside the test, so a turn without a blast does not end the shelling.
  ScheduleNext();
}
