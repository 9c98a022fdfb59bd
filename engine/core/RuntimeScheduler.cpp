// Routines (the coroutines behaviours start) and delayed calls (Invoke, InvokeRepeating,
// delayed Destroy), the two things the frame resumes on their clocks.
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeDetail.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Routines

Coroutine Runtime::StartRoutine(Behaviour* owner, Routine routine) {
  if (!routine.valid()) return {};
  GameObject* go = owner->gameObject();
  if (!go->inWorld_ || !go->activeInHierarchy_ || owner->destroyPending()) {
    Log::Warning("a routine of ", owner->Type().name, " on '", go->name,
                 "' could not start: the object is inactive");
    return {};
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextRoutineId_++;
  entry->owner = owner;
  // The entry now owns the coroutine frame. It is destroyed through top, either in ResumeEntry or
  // by one of the stop methods, and top is then nulled so that it happens once.
  entry->top = routine.Release();
  entry->resume = entry->top;
  RoutineEntry* e = entry.get();
  // The entry is listed before its first run so that StopAllRoutines called from the body can find
  // it. Entries are held by pointer, so e stays valid when a nested start makes the vector grow.
  routines_.push_back(std::move(entry));
  const std::uint64_t id = e->id;
  // The body runs up to its first wait right here, before the caller gets the id.
  ResumeEntry(*e);
  return {id};
}

void Runtime::ResumeEntry(RoutineEntry& e) {
  // A routine may start another one, so the outer entry is put back afterwards; SuspendCurrent
  // relies on this to record a wait on the right routine.
  RoutineEntry* outer = runningRoutine_;
  runningRoutine_ = &e;
  e.kind = detail::WaitKind::None;
  if (e.predicate) e.predicate = nullptr;
  e.running = true;
  // resume may be the handle of an inner coroutine, whereas top is the outermost one, so
  // completion is judged by top alone.
  e.resume.resume();
  e.running = false;
  runningRoutine_ = outer;
  // A routine stopped while it runs is only marked dead, because a coroutine that is executing
  // must not be destroyed. Its frame is released here, once control has come back.
  if (e.top && (e.dead || e.top.done())) {
    e.top.destroy();
    e.top = nullptr;
    e.dead = true;
  }
}

void Runtime::SuspendCurrent(std::coroutine_handle<> h, detail::WaitKind kind, double seconds,
                             std::function<bool()> predicate) {
  RoutineEntry* e = runningRoutine_;
  assert(e && "a routine wait was awaited outside a started routine");
  if (!e) return;
  e->resume = h;
  e->kind = kind;
  e->predicate = std::move(predicate);
  switch (kind) {
    case detail::WaitKind::ScaledSeconds:
      e->wake = time_.time + seconds;
      break;
    case detail::WaitKind::RealSeconds:
      e->wake = time_.realtimeSinceStartup + seconds;
      break;
    default:
      break;
  }
  // The mark keeps a wait from ending in the frame or fixed step that began it. A NextFrame wait
  // made in frame 10 resumes in frame 11 at the earliest, and so does a wait of zero seconds.
  e->mark = kind == detail::WaitKind::FixedUpdate ? fixedStepCount_ : time_.frameCount;
}

void Runtime::RunRoutines(detail::WaitKind phase) {
  // Routines started during the pass are left out; their first part has already run in
  // StartRoutine.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineEntry& e = *routines_[i];
    if (e.dead || e.running) continue;
    bool ready = false;
    // The fixed phase serves FixedUpdate waits alone and compares step counts, so such a wait can
    // end in a later step of the same frame. The other kinds are tested once per frame.
    if (phase == detail::WaitKind::FixedUpdate) {
      ready = e.kind == detail::WaitKind::FixedUpdate && fixedStepCount_ > e.mark;
    } else if (e.mark < time_.frameCount) {
      switch (e.kind) {
        case detail::WaitKind::NextFrame:
          ready = true;
          break;
        case detail::WaitKind::ScaledSeconds:
          ready = time_.time >= e.wake;
          break;
        case detail::WaitKind::RealSeconds:
          ready = time_.realtimeSinceStartup >= e.wake;
          break;
        case detail::WaitKind::Until:
          ready = !e.predicate || e.predicate();
          break;
        case detail::WaitKind::While:
          ready = !e.predicate || !e.predicate();
          break;
        default:
          break;
      }
    }
    if (ready) ResumeEntry(e);
  }
  // If a routine is still on the stack, an outer pass may be indexing this list, so dead entries
  // are left for a later pass to erase.
  if (!runningRoutine_) {
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) { return e->dead; });
  }
}

void Runtime::StopRoutine(Behaviour* owner, Coroutine routine) {
  for (auto& e : routines_) {
    // An id counts only together with the owner that started it; stopping a finished routine or
    // another owner's does nothing.
    if (e->id != routine.id || e->owner != owner || e->dead) continue;
    e->dead = true;
    if (!e->running && e->top) {
      e->top.destroy();
      e->top = nullptr;
    }
  }
}

void Runtime::StopAllRoutines(Behaviour* owner) {
  for (auto& e : routines_) {
    if (e->owner != owner || e->dead) continue;
    e->dead = true;
    if (!e->running && e->top) {
      e->top.destroy();
      e->top = nullptr;
    }
  }
}

int Runtime::routineCount() const {
  int n = 0;
  for (auto& e : routines_)
    n += !e->dead;
  return n;
}

// ---------------------------------------------------------------------------------------------
// Delayed calls

void Runtime::Invoke(Component* target, Name op, float delay, float repeatRate) {
  const TypeInfo& type = target->Type();
  const Operation* found = type.operations.Find(op);
  // Keyed by type and name: a call posted every frame says so once, not every frame.
  const std::uint64_t key = HashName(type.name) ^ (op.hash * 31);
  if (!found) {
    onceWarnings_.Warning(key, "Invoke: ", type.name, " on '", target->name(),
                          "' has no operation named '", op.text, "'");
    return;
  }
  if (found->takesArgument()) {
    onceWarnings_.Warning(key, "Invoke: ", type.name, " on '", target->name(), "': '", op.text,
                          "' takes ", found->argKind,
                          " and a delayed call has no argument to give; the call is refused");
    return;
  }
  DelayedCall call;
  // A negative delay counts as zero. Due times follow the scaled clock, so they stand still while
  // timeScale is 0.
  call.due = time_.time + std::max(0.0f, delay);
  call.seq = nextDelayedSeq_++;
  call.target = target->handle();
  call.object = target;
  call.op = op.hash;
  call.opName = std::string(op.text);
  call.repeat = repeatRate;
  delayed_.push_back(std::move(call));
  std::push_heap(delayed_.begin(), delayed_.end(), detail::LaterCall{});
}

void Runtime::CancelInvoke(const Component* target, const Name* op) {
  // Calls are marked, not erased, since taking one out of the middle would break the heap;
  // RunDelayedCalls drops it when it reaches the front. A null op matches every operation of the
  // target, but a delayed Destroy is left alone.
  for (auto& c : delayed_)
    if (!c.destroy && c.object == target && (!op || c.op == op->hash)) c.cancelled = true;
}

bool Runtime::IsInvoking(const Component* target, const Name* op) const {
  for (auto& c : delayed_)
    if (!c.destroy && !c.cancelled && c.object == target && (!op || c.op == op->hash) &&
        c.target->object)
      return true;
  return false;
}

void Runtime::RunDelayedCalls() {
  // Calls posted while this pass runs wait for the next frame, even with no delay.
  const std::uint64_t limit = nextDelayedSeq_;
  while (!delayed_.empty() && delayed_.front().due <= time_.time && delayed_.front().seq < limit) {
    std::pop_heap(delayed_.begin(), delayed_.end(), detail::LaterCall{});
    // The call is moved out first, as the operation may post new calls and make delayed_
    // reallocate.
    DelayedCall call = std::move(delayed_.back());
    delayed_.pop_back();
    if (call.cancelled || !call.target->object) continue;
    if (call.destroy) {
      Destroy(call.object, 0.0f);
      continue;
    }
    // The repeat is queued before the operation runs, so a CancelInvoke made inside it also stops
    // the series. It counts from the due time, not the current time: due 1.0 with repeat 0.5, run
    // at 1.02, comes next at 1.5, so late frames add no drift.
    if (call.repeat > 0.0f) {
      DelayedCall again = call;
      again.due = call.due + call.repeat;
      again.seq = nextDelayedSeq_++;
      delayed_.push_back(std::move(again));
      std::push_heap(delayed_.begin(), delayed_.end(), detail::LaterCall{});
    }
    auto* component = static_cast<Component*>(call.object);
    if (const Operation* op = component->Type().operations.Find(call.op)) op->call(component, {});
  }
}

}  // namespace engine
