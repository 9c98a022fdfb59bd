/*
 * Carries callbacks from any thread to the main one through a locked queue. Initialize must come
 * first, since the component it creates is what drains the queue in Update.
 */
#include "game/mediation/ThreadDispatcher.h"

#include "game/mediation/MediationSeams.h"

void ThreadDispatcher::Initialize() {
  if (instance_) return;
  {
    // What a previous run left queued belongs to objects that are gone.
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    adEventsQueue.clear();
    adEventsQueueEmpty = true;
  }
  engine::GameObject* go = engine::GameObject::Create("Thread Dispatcher");
  engine::Object::DontDestroyOnLoad(go);
  instance_ = go->AddComponent<ThreadDispatcher>();
}

void ThreadDispatcher::Enqueue(std::function<void()> callback) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  adEventsQueue.push_back(std::move(callback));
  adEventsQueueEmpty = false;
}

std::size_t ThreadDispatcher::QueuedCount() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return adEventsQueue.size();
}

void ThreadDispatcher::Update() {
  // The atomic flag spares idle frames the lock; a callback queued just after this check waits for
  // the next frame.
  if (adEventsQueueEmpty) return;
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  // The lock stays held while callbacks run, and being recursive it lets a callback call Enqueue
  // itself; what it adds runs in this same drain.
  while (!adEventsQueue.empty()) {
    std::function<void()> callback = std::move(adEventsQueue.front());
    adEventsQueue.pop_front();
    try {
      if (callback) callback();
    } catch (const std::exception& e) {
      MediationEvents::Get().SendErrorsEvent(e.what());
    } catch (...) {
      MediationEvents::Get().SendErrorsEvent("unknown exception");
    }
    adEventsQueueEmpty = adEventsQueue.empty();
  }
}
