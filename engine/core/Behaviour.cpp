/*
 * Passes a behaviour's enable changes, coroutines and delayed calls to the current Runtime, naming
 * itself as their owner. CancelInvoke and IsInvoking pass a null name when called without one.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

Behaviour::Behaviour() {
  isBehaviour_ = true;
}
Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool value) {
  if (enabled.value_ == value) return;
  // Stored before the Runtime is told, so whatever that call runs reads the new value. Without a
  // game object only the flag changes.
  enabled.value_ = value;
  if (gameObject()) Runtime::Current().OnBehaviourEnabledChanged(this);
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
  return Runtime::Current().StartRoutine(this, std::move(routine));
}
void Behaviour::StopCoroutine(Coroutine routine) {
  if (routine) Runtime::Current().StopRoutine(this, routine);
}
void Behaviour::StopAllCoroutines() {
  Runtime::Current().StopAllRoutines(this);
}

void Behaviour::Invoke(Name op, float delay) {
  Runtime::Current().Invoke(this, op, delay, 0.0f);
}
void Behaviour::InvokeRepeating(Name op, float delay, float repeatRate) {
  // A rate of zero or less is passed as 0, just as Invoke does.
  Runtime::Current().Invoke(this, op, delay, repeatRate > 0.0f ? repeatRate : 0.0f);
}
void Behaviour::CancelInvoke() {
  Runtime::Current().CancelInvoke(this, nullptr);
}
void Behaviour::CancelInvoke(Name op) {
  Runtime::Current().CancelInvoke(this, &op);
}
bool Behaviour::IsInvoking() const {
  return Runtime::Current().IsInvoking(this, nullptr);
}
bool Behaviour::IsInvoking(Name op) const {
  return Runtime::Current().IsInvoking(this, &op);
}

}  // namespace engine
