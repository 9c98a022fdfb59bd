#pragma once
// A one-shot time-out on a persistent object of its own: counts down in game time (so it stands
// still while the time scale is 0), then runs its callbacks and removes its object.
#include <functional>
#include <vector>

#include "engine/Engine.h"

class RequestTimeOut : public engine::Behaviour {
  ENGINE_COMPONENT(RequestTimeOut, engine::Behaviour)

 public:
  float TimeOut = 0.0f;
  bool StartTime = false;
  std::vector<std::function<void()>> TimerFinished;

  void Awake() override;
  void Update() override;
  void StartTimer(int seconds, std::function<void()> callback);
};
