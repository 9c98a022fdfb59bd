/*
 * Counts down once per StartTimer call and then runs the stored callbacks in the order they were
 * added. The object's own removal is queued as the last callback, so the caller's work is done
 * before the object goes.
 */
#include "game/mediation/RequestTimeOut.h"

#include "game/mediation/MediationSeams.h"

using namespace engine;

void RequestTimeOut::Awake() {
  Object::DontDestroyOnLoad(gameObject());
}

void RequestTimeOut::StartTimer(int seconds, std::function<void()> callback) {
  TimeOut = static_cast<float>(seconds);
  StartTime = true;
  TimerFinished.push_back(std::move(callback));
  // The callback holds a Ref and tests it, so it does nothing if the object is already gone.
  Ref<GameObject> self(gameObject());
  TimerFinished.push_back([self] {
    if (self) Object::Destroy(self.get());
  });
}

void RequestTimeOut::Update() {
  if (!StartTime) return;
  TimeOut -= Time::deltaTime();
  if (TimeOut > 0.0f) return;
  StartTime = false;
  // The list is moved out before the loop, so a callback that adds to TimerFinished cannot disturb
  // the iteration.
  std::vector<std::function<void()>> callbacks = std::move(TimerFinished);
  TimerFinished.clear();
  for (auto& callback : callbacks) {
    // One try per callback: a std::exception from the caller's callback is reported and the
    // removal after it still runs.
    try {
      if (callback) callback();
    } catch (const std::exception& e) {
      MediationEvents::Get().SendErrorsEvent(std::string("RequestTimeOut : ") + e.what());
    }
  }
}
