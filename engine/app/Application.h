#pragma once
// The application and the device as the game sees them: frame-rate target, screen sleep,
// links, quitting, low-memory notices, system memory, network reachability and ping.
// Everything a test may want to steer is settable.
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork
};

struct ApplicationState {
  int targetFrameRate = -1;
  int sleepTimeout = -2;  // Screen::SystemSetting
  std::vector<std::string> openedUrls;
  bool quitRequested = false;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  int systemMemoryMB = 4096;
  int pingLatencyMs = 40;
  std::vector<std::pair<int, std::function<void()>>> lowMemoryListeners;
  int nextListenerId = 1;
  // Window mode opens links with the desktop's opener; headless only records them.
  std::function<void(const std::string&)> urlOpener;
};

class Application {
 public:
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static void OpenURL(const std::string& url);
  static const std::vector<std::string>& openedUrls();
  static void Quit();
  static bool quitRequested();
  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability r);
  static int AddLowMemoryListener(std::function<void()> listener);
  static void RemoveLowMemoryListener(int id);
  // What the device does when it runs short of memory.
  static void SimulateLowMemory();
};

class Screen {
 public:
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
  static int sleepTimeout();
  static void SetSleepTimeout(int value);
};

class SystemInfo {
 public:
  static int systemMemorySize();  // megabytes
  static void SetSystemMemorySize(int megabytes);
};

// Answers after the configured latency of real time when the network is reachable;
// otherwise fails (time -1) after two seconds.
class Ping {
 public:
  explicit Ping(std::string address);
  const std::string& ip() const { return address_; }
  bool isDone() const;
  int time() const;  // milliseconds, -1 while not done or when it failed

  static void SetLatencyMs(int ms);

 private:
  std::string address_;
  double started_;
  int latencyMs_;
  bool reachable_;
};

}  // namespace engine
