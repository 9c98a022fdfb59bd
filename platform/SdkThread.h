#pragma once
// The worker thread an outside SDK calls the app back on. The main thread hands it a batch of
// callbacks and waits (bounded) until the worker has run them all: they really run on another
// thread, yet always within the frame that handed them over, so a run stays deterministic.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform_sdk {

class SdkThread {
 public:
  // `name` is for the log lines ("mobile ads", "consent").
  SdkThread(std::string name, std::chrono::seconds bound);
  ~SdkThread();
  SdkThread(const SdkThread&) = delete;
  SdkThread& operator=(const SdkThread&) = delete;

  void RunAll(std::vector<std::function<void()>> callbacks);

 private:
  void Loop();
  std::string name_;
  std::chrono::seconds bound_;
  std::mutex mutex_;
  std::condition_variable workReady_, workDone_;
  std::deque<std::function<void()>> ready_;
  bool busy_ = false, stop_ = false;
  std::thread worker_;
};

}  // namespace platform_sdk
