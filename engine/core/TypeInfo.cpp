/*
 * Holds the parts of the type and operation code that need the full Behaviour and Runtime classes,
 * plus the insertion that keeps an operation table sorted.
 */
#include "engine/core/TypeInfo.h"

#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

void OperationTable::Put(Operation op) {
  // Find does a binary search by hash, so a new entry must go in at its sorted place; an equal
  // hash is overwritten, leaving one entry per hash.
  auto it = std::lower_bound(ops_.begin(), ops_.end(), op.hash,
                             [](const Operation& o, std::uint64_t h) { return o.hash < h; });
  if (it != ops_.end() && it->hash == op.hash) {
    *it = std::move(op);
  } else {
    ops_.insert(it, std::move(op));
  }
}

namespace detail {
void StartRoutineFromOperation(Component* target, Routine routine) {
  if (auto* b = dynamic_cast<Behaviour*>(target)) {
    b->StartCoroutine(std::move(routine));
  } else {
    Log::Warning("a routine operation was called on ", target->Type().name,
                 ", which cannot run routines");
  }
}

void SuspendCurrentRoutine(std::coroutine_handle<> h, WaitKind kind, double seconds,
                           std::function<bool()> predicate) {
  Runtime::Current().SuspendCurrent(h, kind, seconds, std::move(predicate));
}
}  // namespace detail

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrows the exception being handled so that its type can be told apart. Both handlers log
    // and swallow it, so it ends this routine without reaching whoever resumed it.
    throw;
  } catch (const std::exception& e) {
    Log::Error("a routine ended with an exception: ", e.what());
  } catch (...) {
    Log::Error("a routine ended with an unknown exception");
  }
}

}  // namespace engine
