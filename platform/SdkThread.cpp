#include "platform/SdkThread.h"

#include <exception>

#include "engine/core/Log.h"

namespace platform_sdk {

SdkThread::SdkThread(std::string name, std::chrono::seconds bound)
    : name_(std::move(name)), bound_(bound) {
  worker_ = std::thread([this] { Loop(); });
}

SdkThread::~SdkThread() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  workReady_.notify_all();
  worker_.join();
}

void SdkThread::RunAll(std::vector<std::function<void()>> callbacks) {
  if (callbacks.empty()) return;
  std::unique_lock<std::mutex> lock(mutex_);
  for (auto& c : callbacks)
    ready_.push_back(std::move(c));
  busy_ = true;
  workReady_.notify_one();
  // A worker that does not answer in time is reported, not waited on forever.
  if (!workDone_.wait_for(lock, bound_, [this] { return !busy_ && ready_.empty(); }))
    engine::Log::Error(name_, ": the SDK's worker did not deliver its events in time");
}

void SdkThread::Loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    workReady_.wait(lock, [this] { return stop_ || !ready_.empty(); });
    if (stop_) return;
    while (!ready_.empty()) {
      auto job = std::move(ready_.front());
      ready_.pop_front();
      // The app's handlers run without the SDK's lock, as on a phone.
      lock.unlock();
      try {
        if (job) job();
      } catch (const std::exception& e) {
        // A real SDK would take the app down here; the stand-in says so and goes on.
        engine::Log::Error(name_, ": an event handler threw on the SDK's thread: ", e.what());
      }
      lock.lock();
    }
    busy_ = false;
    workDone_.notify_all();
  }
}

}  // namespace platform_sdk
