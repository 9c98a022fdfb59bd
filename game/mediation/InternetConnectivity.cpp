#include "game/mediation/InternetConnectivity.h"

using namespace engine;

void InternetConnectivity::Awake() {
  Object::DontDestroyOnLoad(gameObject());
}

void InternetConnectivity::CheckInternetConnection(float timeOutSeconds, std::int64_t pingLimit,
                                                   Callback callback) {
  timeOut = timeOutSeconds;
  ping = pingLimit;
  if (busy) return;
  busy = true;
  StartCoroutine(PingRoutine(std::move(callback)));
}

Routine InternetConnectivity::PingRoutine(Callback callback) {
  Ping probe(pingTarget);
  co_await WaitForSecondsRealtime{0.05f};
  // Each step counts one frame's duration, not the 0.05 s waited: giving up takes longer in
  // real time than the time-out says, as players' phones have always done.
  while (!probe.isDone() && tempTime < timeOut) {
    tempTime += Time::unscaledDeltaTime();
    co_await WaitForSecondsRealtime{0.05f};
  }
  busy = false;
  lastReplyMs = probe.time();
  const float waited = tempTime;
  tempTime = 0.0f;
  const bool ok = waited < timeOut && probe.isDone() && probe.time() >= 0 && probe.time() < ping;
  if (callback) callback(ok, probe.time());
  Object::Destroy(gameObject());
}
