/*
 * Static calls that read and write one ApplicationState owned by the current Runtime, so a Runtime
 * must be current before they are used. Setters only store values for others to read, apart from
 * opening links and the low-memory notice. A Ping copies what it needs when it is created and
 * afterwards only compares clock readings.
 */
#include "engine/app/Application.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
ApplicationState& A() {
  return Runtime::Current().app();
}
}  // namespace

int Application::targetFrameRate() {
  return A().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
  A().targetFrameRate = fps;
}

void Application::OpenURL(const std::string& url) {
  // Recorded before the opener runs, so the list also holds links requested when no opener is set.
  A().openedUrls.push_back(url);
  Log::Info("open url: ", url);
  if (A().urlOpener) A().urlOpener(url);
}

const std::vector<std::string>& Application::openedUrls() {
  return A().openedUrls;
}
void Application::Quit() {
  A().quitRequested = true;
}
bool Application::quitRequested() {
  return A().quitRequested;
}
NetworkReachability Application::internetReachability() {
  return A().reachability;
}
void Application::SetInternetReachability(NetworkReachability r) {
  A().reachability = r;
}

int Application::AddLowMemoryListener(std::function<void()> listener) {
  // Ids come from a counter and are not handed out again after a removal, so a stale id can't
  // remove a newer listener.
  int id = A().nextListenerId++;
  A().lowMemoryListeners.emplace_back(id, std::move(listener));
  return id;
}

void Application::RemoveLowMemoryListener(int id) {
  std::erase_if(A().lowMemoryListeners, [id](auto& p) { return p.first == id; });
}

void Application::SimulateLowMemory() {
  // Iterates over a copy because a listener may add or remove listeners while it runs. One removed
  // during the round is still called in that round.
  auto listeners = A().lowMemoryListeners;
  for (auto& [id, fn] : listeners)
    if (fn) fn();
}

int Screen::sleepTimeout() {
  return A().sleepTimeout;
}
void Screen::SetSleepTimeout(int value) {
  A().sleepTimeout = value;
}

int SystemInfo::systemMemorySize() {
  return A().systemMemoryMB;
}
void SystemInfo::SetSystemMemorySize(int mb) {
  A().systemMemoryMB = mb;
}

Ping::Ping(std::string address)
    : address_(std::move(address)),
      started_(Runtime::Current().time().realtimeSinceStartup),
      latencyMs_(A().pingLatencyMs),
      reachable_(A().reachability != NetworkReachability::NotReachable) {}

bool Ping::isDone() const {
  double elapsed = Runtime::Current().time().realtimeSinceStartup - started_;
  // Seconds become milliseconds: with a latency of 40, 0.05 s gives 50 and the ping is done. An
  // unreachable one is done at 2000.
  return elapsed * 1000.0 >= (reachable_ ? latencyMs_ : 2000);
}

int Ping::time() const {
  return isDone() && reachable_ ? latencyMs_ : -1;
}
void Ping::SetLatencyMs(int ms) {
  // Kept at zero or above, since a finished ping reporting -1 would read as a failure.
  A().pingLatencyMs = std::max(0, ms);
}

}  // namespace engine
