#pragma once
// What the runtime's own files share (Runtime.cpp: objects and lifecycle; RuntimeFrame.cpp: the
// frame; RuntimeScheduler.cpp: routines and delayed calls; RuntimeScenes.cpp: scenes and
// prefabs). Nothing outside engine/core includes it.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

namespace detail {
// The runtime game code talks to; each runtime sets it while it lives and while it ticks.
extern Runtime* g_currentRuntime;

// Lower execution order first; among equal orders, creation order decides.
inline bool ExecutionBefore(const Component* a, const Component* b) {
  if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
  return a->creationIndex() < b->creationIndex();
}
void SortByExecution(std::vector<Component*>& list);

// Orders the delayed-call heap: earliest due first, equal times in posting order.
struct LaterCall {
  template <class A>
  bool operator()(const A& a, const A& b) const {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
  }
};
}  // namespace detail

struct Runtime::RoutineEntry {
  std::uint64_t id = 0;
  Behaviour* owner = nullptr;
  Routine::Handle top;
  std::coroutine_handle<> resume;
  detail::WaitKind kind = detail::WaitKind::None;
  double wake = 0.0;
  std::function<bool()> predicate;
  long mark = 0;  // frame (or fixed step) in which it suspended
  bool running = false;
  bool dead = false;
};

struct Runtime::DelayedCall {
  double due = 0.0;
  std::uint64_t seq = 0;
  std::shared_ptr<detail::Handle> target;
  Object* object = nullptr;
  std::uint64_t op = 0;
  std::string opName;
  float repeat = 0.0f;
  bool destroy = false;
  bool cancelled = false;
};

}  // namespace engine
