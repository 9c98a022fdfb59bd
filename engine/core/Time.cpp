/*
 * Reads and writes the time values of the current runtime, fetched anew on each call, so nothing
 * is cached here. While a fixed step runs, time(), timeAsDouble() and deltaTime() answer from the
 * fixed clock, so component code can read the same calls in either kind of step.
 */
#include "engine/core/Time.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
TimeState& T() {
  return Runtime::Current().time();
}
}  // namespace

float Time::time() {
  return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time);
}
double Time::timeAsDouble() {
  return T().inFixedStep ? T().fixedTime : T().time;
}
float Time::deltaTime() {
  return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::unscaledDeltaTime() {
  return T().unscaledDeltaTime;
}
float Time::unscaledTime() {
  return static_cast<float>(T().unscaledTime);
}
float Time::realtimeSinceStartup() {
  return static_cast<float>(T().realtimeSinceStartup);
}
float Time::timeSinceLevelLoad() {
  // Subtracted as doubles and only then narrowed, so small differences survive late in a long run.
  // The scaled frame time is used even in a fixed step.
  return static_cast<float>(T().time - T().levelLoadTime);
}
float Time::fixedTime() {
  return static_cast<float>(T().fixedTime);
}
float Time::fixedDeltaTime() {
  return T().fixedDeltaTime;
}

void Time::SetFixedDeltaTime(float seconds) {
  // The negated test refuses NaN as well as zero and negatives.
  if (!(seconds > 0.0f)) {
    Log::Warning("fixedDeltaTime must be positive; ", seconds, " is ignored");
    return;
  }
  T().fixedDeltaTime = seconds;
}

float Time::timeScale() {
  return T().timeScale;
}

void Time::SetTimeScale(float scale) {
  // Zero is accepted here; NaN is refused with the negatives.
  if (!(scale >= 0.0f)) {
    Log::Warning("timeScale cannot be negative; ", scale, " is ignored");
    return;
  }
  T().timeScale = scale;
}

float Time::maximumDeltaTime() {
  return T().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
  if (seconds > 0.0f) T().maximumDeltaTime = seconds;
}
long Time::frameCount() {
  return T().frameCount;
}

}  // namespace engine
