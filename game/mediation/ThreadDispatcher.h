#pragma once
// The main-thread queue: services call back on their own threads and hand each callback here;
// once a frame, after every other update, the queue is drained on the main thread under its
// one lock. A callback that throws is reported as an error event and the drain goes on.
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

#include "engine/Engine.h"
#include "game/GameConstants.h"

class ThreadDispatcher : public engine::Behaviour {
  ENGINE_COMPONENT(ThreadDispatcher, engine::Behaviour)

 public:
  // After every ordinary update of the frame.
  static constexpr int kExecutionOrder = game::exec_order::kThreadDispatcher;

  // Makes the hidden, persistent "Thread Dispatcher" once per run; later calls do nothing.
  static void Initialize();
  static bool isInitialized() { return static_cast<bool>(instance_); }
  // Any thread.
  static void Enqueue(std::function<void()> callback);
  static std::size_t QueuedCount();

  void Update() override;

 private:
  static inline engine::Ref<ThreadDispatcher> instance_;
  static inline std::recursive_mutex mutex_;
  static inline std::deque<std::function<void()>> adEventsQueue;
  static inline std::atomic<bool> adEventsQueueEmpty{true};
};
