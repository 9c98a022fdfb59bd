// The frame: one Tick in its fixed order (docs/ARCHITECTURE.md, "The runtime and the frame").
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <iterator>
#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeDetail.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// The frame

void Runtime::Step() {
  if (!options_.systemClock) {
    Tick(options_.manualFrameSeconds);
    return;
  }
  double now =
      std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  float real = lastSystemSeconds_ < 0 ? options_.manualFrameSeconds
                                      : static_cast<float>(now - lastSystemSeconds_);
  lastSystemSeconds_ = now;
  Tick(real);
}

void Runtime::Tick(float realSeconds) {
  Runtime* outer = detail::g_currentRuntime;
  detail::g_currentRuntime = this;
  if (realSeconds < 0) realSeconds = 0;

  // 1. clock
  time_.frameCount++;
  time_.unscaledDeltaTime = realSeconds;
  time_.unscaledTime += realSeconds;
  time_.realtimeSinceStartup += realSeconds;
  time_.deltaTime = std::min(realSeconds, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;

  // 2. input
  input_.BeginFrame(realSeconds);

  // 3. fixed steps
  RunFixedSteps();

  // 4. Start, Update
  MergeNewBehaviours();
  RunStarts();
  RunUpdates(UpdatePhase::Update);
  for (auto* s : serviceOrder_)
    s->AfterUpdate(time_.deltaTime);

  // 5. delayed calls, routines
  RunDelayedCalls();
  RunRoutines(detail::WaitKind::NextFrame);

  // 6. LateUpdate
  RunUpdates(UpdatePhase::LateUpdate);
  for (auto* s : serviceOrder_)
    s->AfterLateUpdate(time_.deltaTime);

  // 7. destruction, scene loads, the frame's store transaction
  DestroyPending();
  ProcessLoads();
  prefs_.Commit();

  detail::g_currentRuntime = outer;
}

void Runtime::RunFixedSteps() {
  const double step = time_.fixedDeltaTime;
  if (step <= 0) return;
  time_.fixedAccumulator += time_.deltaTime;
  // Never more steps than the largest frame needs; what is left over beyond that is dropped
  // so that a slow frame cannot snowball into ever more steps.
  const int cap = std::clamp(static_cast<int>(std::ceil(time_.maximumDeltaTime / step)), 1, 64);
  int steps = 0;
  while (time_.fixedAccumulator >= step && steps < cap) {
    time_.fixedAccumulator -= step;
    ++steps;
    time_.fixedTime += step;
    time_.inFixedStep = true;
    fixedStepCount_++;
    RunUpdates(UpdatePhase::FixedUpdate);
    for (auto* s : serviceOrder_)
      s->FixedStep(static_cast<float>(step));
    RunRoutines(detail::WaitKind::FixedUpdate);
    time_.inFixedStep = false;
  }
  if (steps == cap && time_.fixedAccumulator >= step) time_.fixedAccumulator = 0.0;
}

void Runtime::MergeNewBehaviours() {
  PurgeRemoved();
  if (newBehaviours_.empty()) return;
  // Each list is already in order, and the order is total (creation breaks ties): sorting the
  // few that join and merging them in gives what sorting everything would, without the work.
  const auto before = [](const UpdateSlot& a, const UpdateSlot& b) {
    return a.order != b.order ? a.order < b.order : a.seq < b.seq;
  };
  for (int phase = 0; phase < 3; ++phase) {
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << phase);
    joining_.clear();
    for (Behaviour* b : newBehaviours_)
      if (b->Type().phases & bit) joining_.push_back({b->executionOrder(), b->creationIndex(), b});
    if (joining_.empty()) continue;
    std::sort(joining_.begin(), joining_.end(), before);
    std::vector<UpdateSlot>& list = phaseLists_[phase];
    mergeScratch_.clear();
    mergeScratch_.reserve(list.size() + joining_.size());
    std::merge(list.begin(), list.end(), joining_.begin(), joining_.end(),
               std::back_inserter(mergeScratch_), before);
    list.swap(mergeScratch_);
  }
  newBehaviours_.clear();
}

void Runtime::RunStarts() {
  if (startQueue_.empty()) return;
  std::vector<Behaviour*> batch;
  batch.swap(startQueue_);
  std::stable_sort(batch.begin(), batch.end(),
                   [](Behaviour* a, Behaviour* b) { return detail::ExecutionBefore(a, b); });
  for (Behaviour* b : batch)
    b->startQueued_ = false;
  startBatch_ = &batch;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    Behaviour* b = batch[i];
    if (!b || b->started_ || !b->activeAndEnabled_) continue;
    b->started_ = true;
    b->Start();
  }
  startBatch_ = nullptr;
}

static_assert(kUpdatePhase == 1 << 0 && kLateUpdatePhase == 1 << 1 && kFixedUpdatePhase == 1 << 2,
              "each phase's bit is its list's index");

constexpr std::size_t kDispatchAhead = 4;

void Runtime::RunUpdates(UpdatePhase phase) {
  const std::vector<UpdateSlot>& list = phaseLists_[static_cast<int>(phase)];
  const std::size_t n = list.size();
  ++iterating_;
  for (std::size_t i = 0; i < n; ++i) {
    // The behaviours lie all over the heap: the flags and table of one a few places on are
    // asked for while this one runs.
    if (i + kDispatchAhead < n)
      if (const Behaviour* ahead = list[i + kDispatchAhead].b) {
        __builtin_prefetch(ahead);
        __builtin_prefetch(&ahead->activeAndEnabled_);
      }
    Behaviour* b = list[i].b;
    if (!b || !b->activeAndEnabled_ || !b->started_) continue;
    switch (phase) {
      case UpdatePhase::Update:
        b->Update();
        break;
      case UpdatePhase::LateUpdate:
        b->LateUpdate();
        break;
      case UpdatePhase::FixedUpdate:
        b->FixedUpdate();
        break;
    }
  }
  --iterating_;
}

}  // namespace engine
