#pragma once
// Routines: C++20 coroutines owned by a behaviour and resumed by the runtime's frame.
// A routine awaits one of the waits below (each names its clock) or another Routine.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

class Routine {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;  // the routine that awaits this one, if any

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = nullptr;
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  Handle Release() {
    Handle h = h_;
    h_ = nullptr;
    return h;
  }
  bool valid() const { return static_cast<bool>(h_); }

  // `co_await Other()` runs Other inside this routine and goes on when it ends.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
    h_.promise().continuation = parent;
    return h_;
  }
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

// Identifies a started routine, for StopCoroutine. Empty when nothing was started.
struct Coroutine {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

namespace detail {
enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, Until, While, FixedUpdate };
void SuspendCurrentRoutine(std::coroutine_handle<> h, WaitKind kind, double seconds,
                           std::function<bool()> predicate);

template <WaitKind K>
struct SimpleWait {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) { SuspendCurrentRoutine(h, K, 0.0, nullptr); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame, after Update.
struct NextFrame : detail::SimpleWait<detail::WaitKind::NextFrame> {};
// Resumes after the next fixed physics step.
struct WaitForFixedUpdate : detail::SimpleWait<detail::WaitKind::FixedUpdate> {};

// Game time: stands still while the time scale is 0.
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) {
    detail::SuspendCurrentRoutine(h, detail::WaitKind::ScaledSeconds, seconds, nullptr);
  }
  void await_resume() const noexcept {}
};

// Real time: goes on whatever the time scale.
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) {
    detail::SuspendCurrentRoutine(h, detail::WaitKind::RealSeconds, seconds, nullptr);
  }
  void await_resume() const noexcept {}
};

// Checked once a frame, from the next frame on.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) {
    detail::SuspendCurrentRoutine(h, detail::WaitKind::Until, 0.0, predicate);
  }
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) {
    detail::SuspendCurrentRoutine(h, detail::WaitKind::While, 0.0, predicate);
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
