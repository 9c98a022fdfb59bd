#pragma once
// One ping check on a persistent object of its own: a reply faster than the limit within the
// time-out is a good connection. A second check while one runs is ignored.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Engine.h"

class InternetConnectivity : public engine::Behaviour {
  ENGINE_COMPONENT(InternetConnectivity, engine::Behaviour)

 public:
  using Callback = std::function<void(bool ok, std::int64_t ping)>;
  // A well-known public DNS resolver answers pings from anywhere.
  static inline std::string pingTarget = "8.8.8.8";

  float timeOut = 1.0f;
  std::int64_t ping = 130;
  float tempTime = 0.0f;
  bool busy = false;
  // The last reply time, for the developer panel (-1: none).
  int lastReplyMs = -1;

  void Awake() override;
  void CheckInternetConnection(float timeOut, std::int64_t ping, Callback callback);

 private:
  engine::Routine PingRoutine(Callback callback);
};
